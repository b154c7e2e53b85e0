/*
 * Builds the opponents' growth table from an asset and looks up its entries by level. Members are
 * checked as they are read, so a table that fails a check never reaches the caller.
 */
#include "data/AIUpgradeData.hpp"

#include "data/AssetRules.hpp"

#include <algorithm>

AIUpgradeData AIUpgradeData::FromAsset(const DataAsset& asset) {
    AIUpgradeData data;
    data.aiUpgradesPerTrack = asset.FloatArray("aiUpgradesPerTrack");
    AssetRules::RequireNotEmpty(asset, "aiUpgradesPerTrack", data.aiUpgradesPerTrack.size());
    AssetRules::RequireAtLeast(asset, "aiUpgradesPerTrack", data.aiUpgradesPerTrack, 0.f);
    data.aiUpgradeOffset = asset.FloatArray("aiUpgradeOffset");
    // Equal lengths let one level index both arrays.
    AssetRules::RequireLength(asset, "aiUpgradeOffset", data.aiUpgradeOffset.size(), data.aiUpgradesPerTrack.size(),
                              "one per entry of aiUpgradesPerTrack");
    data.finalsUpgradeModifier = asset.Float("finalsUpgradeModifier");
    AssetRules::RequireAtLeast(asset, "finalsUpgradeModifier", data.finalsUpgradeModifier, 0.f);
    return data;
}

AIUpgradeData AIUpgradeData::Fallback() { return {}; }

float AIUpgradeData::AtLevel(const std::vector<float>& values, int level) {
    if (values.empty()) return 0;
    const auto last = static_cast<int>(values.size()) - 1;
    // With 15 entries, level 20 reads index 14 and level -3 reads index 0.
    return values[static_cast<std::size_t>(std::clamp(level, 0, last))];
}
