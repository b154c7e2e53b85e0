#include "data/ShopSettingsData.hpp"

#include "data/AssetRules.hpp"

#include <fmt/format.h>

ShopSettingsData ShopSettingsData::FromAsset(const DataAsset& asset) {
    ShopSettingsData data;
    data.upgradeBlocks = asset.IntArray("upgradeBlocks");
    AssetRules::RequireNotEmpty(asset, "upgradeBlocks", data.upgradeBlocks.size());
    // Every level up to the last can be reached by raising the class, so none may have zero blocks.
    AssetRules::RequireAtLeast(asset, "upgradeBlocks", data.upgradeBlocks, 1);

    const std::size_t levels = data.upgradeBlocks.size();
    constexpr std::string_view SAME = "one per entry of upgradeBlocks";
    // Every per-class table has one entry per class and nothing below zero.
    const auto perClass = [&](const char* member, auto values) {
        AssetRules::RequireLength(asset, member, values.size(), levels, SAME);
        AssetRules::RequireAtLeast(asset, member, values, typename decltype(values)::value_type{0});
        return values;
    };
    data.baseCost = perClass("baseCost", asset.IntArray("baseCost"));
    data.prUpgradePriceIncrease = perClass("prUpgradePriceIncrease", asset.IntArray("prUpgradePriceIncrease"));
    data.CCUpgradePrice = perClass("CCUpgradePrice", asset.IntArray("CCUpgradePrice"));
    data.upgradeWidth = perClass("upgradeWidth", asset.FloatArray("upgradeWidth"));
    data.ccPenalty = perClass("ccPenalty", asset.FloatArray("ccPenalty"));
    data.ccCoinMultiplier = asset.Float("ccCoinMultiplier");
    AssetRules::RequireAtLeast(asset, "ccCoinMultiplier", data.ccCoinMultiplier, 0.f);
    data.videoCoinFactor = asset.Int("videoCoinFactor");
    // Below 2 the offer would pay nothing; above 5 a video would outweigh riding.
    AssetRules::RequireAtLeast(asset, "videoCoinFactor", data.videoCoinFactor, 2);
    if (data.videoCoinFactor > 5) {
        AssetRules::Fail(asset, "videoCoinFactor", fmt::format("is {}, should be at most 5", data.videoCoinFactor));
    }
    return data;
}

ShopSettingsData ShopSettingsData::Fallback() {
    // The arrays start with 15 entries each, so all six are replaced together to keep their
    // lengths equal. ccCoinMultiplier is left at its default of 0.5.
    ShopSettingsData data;
    data.baseCost = {0};
    data.upgradeBlocks = {1};
    data.prUpgradePriceIncrease = {0};
    data.CCUpgradePrice = {0};
    data.upgradeWidth = {0.f};
    data.ccPenalty = {0.f};
    return data;
}
