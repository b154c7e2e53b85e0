/*
 * Turns a data asset into the table of the opponents' growth and checks each member as it is read,
 * so a value out of bounds ends the load instead of reaching a race. The two per-level arrays come
 * first and are compulsory. The rivals and the easing form a second part, which is read only when
 * the asset has a "rivals" member. AtLevel then looks up either array by engine-class level.
 */
#include "data/AIUpgradeData.hpp"

#include "data/AssetRules.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace {

// A character leans its bike by at most this much either way, a third of a class's growth.
constexpr float MAX_LEAN = 0.3f;
// Easing never takes more than this off: the rider still has to win the track.
constexpr float MAX_EASE = 0.2f;
constexpr std::size_t NORMAL_TRACK_OPPONENTS = 4;

// Reads one number and fails unless it lies in low..high, both ends allowed. A whole number
// travels as a float, which is exact for the small bounds used here, so callers can cast it back
// to int.
float InRange(const DataAsset& asset, const char* member, float low, float high, bool isWhole = false) {
    const float value = isWhole ? static_cast<float>(asset.Int(member)) : asset.Float(member);
    // NaN compares false with both bounds, so it needs the isfinite test to be caught.
    if (!std::isfinite(value) || value < low || value > high) {
        AssetRules::Fail(asset, member, fmt::format("is {}, outside {}..{}", value, low, high));
    }
    return value;
}

}  // namespace

AIUpgradeData AIUpgradeData::FromAsset(const DataAsset& asset) {
    AIUpgradeData data;
    data.aiUpgradesPerTrack = asset.FloatArray("aiUpgradesPerTrack");
    AssetRules::RequireNotEmpty(asset, "aiUpgradesPerTrack", data.aiUpgradesPerTrack.size());
    AssetRules::RequireAtLeast(asset, "aiUpgradesPerTrack", data.aiUpgradesPerTrack, 0.f);
    data.aiUpgradeOffset = asset.FloatArray("aiUpgradeOffset");
    // Equal lengths make AtLevel stop at the same last level for both arrays. The offsets have no
    // lower bound, so a negative one is accepted.
    AssetRules::RequireLength(asset, "aiUpgradeOffset", data.aiUpgradeOffset.size(), data.aiUpgradesPerTrack.size(),
                              "one per entry of aiUpgradesPerTrack");
    data.finalsUpgradeModifier = asset.Float("finalsUpgradeModifier");
    AssetRules::RequireAtLeast(asset, "finalsUpgradeModifier", data.finalsUpgradeModifier, 0.f);
    // The characters and the easing came later: a table without them has plain rivals and no easing.
    if (!asset.Has("rivals")) return data;
    for (const DataAsset& entry : asset.ObjectArray("rivals")) {
        Rival rival;
        rival.character = entry.String("character");
        if (rival.character.empty()) AssetRules::Fail(entry, "character", "is empty");
        rival.groundOffset = InRange(entry, "groundOffset", -MAX_LEAN, MAX_LEAN);
        rival.airOffset = InRange(entry, "airOffset", -MAX_LEAN, MAX_LEAN);
        rival.style.letGoErrorSteps = static_cast<int>(InRange(entry, "letGoErrorSteps", 0, 30, true));
        rival.style.planWindowDegrees = InRange(entry, "planWindowDegrees", 1, 90);
        rival.style.handicap = static_cast<int>(InRange(entry, "handicap", 0, 100, true));
        data.rivals.push_back(rival);
    }
    // A "rivals" array that is present but empty fails here, while an absent one has already
    // returned as valid.
    if (data.rivals.size() < NORMAL_TRACK_OPPONENTS) {
        AssetRules::Fail(asset, "rivals", "needs a character for each of a normal track's four opponents");
    }
    data.easeAfterLosses = static_cast<int>(InRange(asset, "easeAfterLosses", 1, 100, true));
    data.easePerLoss = InRange(asset, "easePerLoss", 0, MAX_EASE);
    data.easeMax = InRange(asset, "easeMax", 0, MAX_EASE);
    data.finalsOffset = InRange(asset, "finalsOffset", -MAX_LEAN, MAX_LEAN);
    return data;
}

AIUpgradeData AIUpgradeData::Fallback() { return {}; }

// A level below zero reads the first entry: with 15 entries, level 20 gives entry 14 and level -3
// gives entry 0. Empty arrays must leave early, since the clamp would otherwise get an upper bound
// of -1.
float AIUpgradeData::AtLevel(const std::vector<float>& values, int level) {
    if (values.empty()) return 0;
    const auto last = static_cast<int>(values.size()) - 1;
    return values[static_cast<std::size_t>(std::clamp(level, 0, last))];
}
