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

    // What a landed jump of n turns pays: a top-speed factor of base + perTurn x n^exponent for
    // n x secondsPerTurn, and a kick of that fraction of the boosted top speed at touchdown.
    // The defaults are the first ride's, which tests reason about; the asset sets its own.
    float boostFactorBase = 0.8f;
    float boostFactorPerTurn = 0.3f;
    float boostFactorExponent = 0.75f;
    float boostKick = 0.1f;
    float boostSecondsPerTurn = 0.25f;
    // A landing within this many degrees of the ground is clean.
    float cleanLandingDegrees = 20;
    // A touchdown further than this from the ground after a spin throws the rider off; at 180
    // only a bike that settles on its back crashes.
    float crashLandingDegrees = 180;

    // Reads and checks every member; throws DataAssetError naming the asset and the member.
    static BikeTuning FromAsset(const DataAsset& asset);
    // The named asset, or nullopt with the reason in `error` (the asset loader logs it once).
    static std::optional<BikeTuning> TryLoad(std::string_view assetName, std::string& error);
};
