#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/Curve.hpp"

class DataAsset;

// The authored ride of the bike template (the "BikeTemplate" data asset). Units are the bike
// physics' own: world units and seconds; angular velocity in radians per sixtieth of a second, its
// acceleration in those per second; damping factors are per sixtieth of a second, applied per
// physics step.
struct BikeTuning {
    static constexpr std::string_view ASSET_NAME = "BikeTemplate";

    float acceleration = 0;
    float maxSpeed = 0;
    float linearDamping = 0;
    float gravityAcc = 0;
    float maxGravityConversion = 0;
    float angularAcc = 0;
    float angularDamping = 0;
    float maxAngularVelocity = 0;
    float gravityAngularAcc = 0;
    // Speed-loss fraction at touchdown by the angle error over 90 degrees.
    Curve pctPenaltyPerWrongDegree;
    // Physics step length the tuning was authored for; the race runs its fixed steps at it.
    float fixedStepSeconds = 0;

    // Reads and checks every member; throws DataAssetError naming the asset and the member.
    static BikeTuning FromAsset(const DataAsset& asset);
    // The named asset, or nullopt with the reason in `error` (the asset loader logs it once).
    static std::optional<BikeTuning> TryLoad(std::string_view assetName, std::string& error);
};
