/*
 * Builds the bike's tuning from a data asset, holding each plain number to a range and leaving the
 * penalty curve to Curve's own loader. FromAsset throws at the first bad member, so a half-read
 * tuning never gets out. TryLoad wraps it for callers that want a message instead of an exception.
 */
#include "data/BikeTuning.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/platform/DataAssets.hpp"

namespace {

struct Range {
    float low;
    float high;
};

// Both ends of the range are allowed. The explicit finite test is there for NaN, which passes both
// comparisons unnoticed.
float ReadInRange(const DataAsset& asset, const char* member, Range range) {
    const float value = asset.Float(member);
    if (!std::isfinite(value) || value < range.low || value > range.high) {
        throw DataAssetError(fmt::format("{}: member '{}' is {}, outside {}..{}", asset.Where(), member, value,
                                         range.low, range.high));
    }
    return value;
}

constexpr float LARGE = 1e6f;
// The range test includes its ends, so the low end sits just above zero to keep zero itself out.
constexpr Range POSITIVE{1e-6f, LARGE};
constexpr Range NON_NEGATIVE{0, LARGE};
// What is kept of a speed each step: 0 would stop the bike dead and the race would never end.
constexpr Range KEPT_FRACTION{1e-6f, 1};

}  // namespace

BikeTuning BikeTuning::FromAsset(const DataAsset& asset) {
    BikeTuning tuning;
    tuning.acceleration = ReadInRange(asset, "acceleration", POSITIVE);
    tuning.maxSpeed = ReadInRange(asset, "maxSpeed", POSITIVE);
    tuning.linearDamping = ReadInRange(asset, "linearDamping", KEPT_FRACTION);
    tuning.gravityAcc = ReadInRange(asset, "gravityAcc", POSITIVE);
    tuning.maxGravityConversion = ReadInRange(asset, "maxGravityConversion", NON_NEGATIVE);
    tuning.angularAcc = ReadInRange(asset, "angularAcc", POSITIVE);
    tuning.angularDamping = ReadInRange(asset, "angularDamping", KEPT_FRACTION);
    tuning.maxAngularVelocity = ReadInRange(asset, "maxAngularVelocity", POSITIVE);
    tuning.gravityAngularAcc = ReadInRange(asset, "gravityAngularAcc", NON_NEGATIVE);
    tuning.pctPenaltyPerWrongDegree = Curve::FromAsset(asset, "pctPenaltyPerWrongDegree");
    // Allows steps from about 2.1 to 66.7 milliseconds; a sixtieth of a second, 16.7, fits.
    tuning.fixedStepSeconds = ReadInRange(asset, "fixedStepSeconds", {1.f / 480.f, 1.f / 15.f});
    // A boost never slows the bike below a tenth of its speed nor more than triples it.
    tuning.boostFactorBase = ReadInRange(asset, "boostFactorBase", {0.1f, 3});
    tuning.boostFactorPerTurn = ReadInRange(asset, "boostFactorPerTurn", {0, 2});
    tuning.boostFactorExponent = ReadInRange(asset, "boostFactorExponent", {0, 2});
    tuning.boostKick = ReadInRange(asset, "boostKick", {0, 1});
    tuning.boostSecondsPerTurn = ReadInRange(asset, "boostSecondsPerTurn", {0, 10});
    // Must be read before crashLandingDegrees, whose lower bound it is: a clean limit of 20 leaves
    // 20..180 for the crash limit, so a landing can't count as both.
    tuning.cleanLandingDegrees = ReadInRange(asset, "cleanLandingDegrees", {1, 90});
    // Beyond 180 is the same as 180: no touchdown is further off than a half turn.
    tuning.crashLandingDegrees = ReadInRange(asset, "crashLandingDegrees", {tuning.cleanLandingDegrees, 180});
    return tuning;
}

// Returns nullopt both when the asset can't be loaded and when a member is bad. Only
// DataAssetError is turned into text; other exceptions pass through to the caller.
std::optional<BikeTuning> BikeTuning::TryLoad(std::string_view assetName, std::string& error) {
    std::optional<DataAsset> asset = DataAssets::TryLoad(assetName, error);
    if (!asset) return std::nullopt;
    try {
        return FromAsset(*asset);
    } catch (const DataAssetError& failure) {
        // Copies the text, because the exception is gone once the handler ends.
        error = failure.what();
        return std::nullopt;
    }
}
