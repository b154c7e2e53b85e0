#include "data/ShopSettingsData.hpp"

#include "data/AssetRules.hpp"

ShopSettingsData ShopSettingsData::FromAsset(const DataAsset& asset) {
    ShopSettingsData data;
    data.upgradeBlocks = asset.IntArray("upgradeBlocks");
    AssetRules::RequireNotEmpty(asset, "upgradeBlocks", data.upgradeBlocks.size());
    // Every level up to the last can be reached by raising the class, so none may have zero blocks.
    AssetRules::RequireAtLeast(asset, "upgradeBlocks", data.upgradeBlocks, 1);

    const std::size_t levels = data.upgradeBlocks.size();
    constexpr std::string_view SAME = "one per entry of upgradeBlocks";
    data.baseCost = asset.IntArray("baseCost");
    AssetRules::RequireLength(asset, "baseCost", data.baseCost.size(), levels, SAME);
    AssetRules::RequireAtLeast(asset, "baseCost", data.baseCost, 0);
    data.prUpgradePriceIncrease = asset.IntArray("prUpgradePriceIncrease");
    AssetRules::RequireLength(asset, "prUpgradePriceIncrease", data.prUpgradePriceIncrease.size(), levels, SAME);
    AssetRules::RequireAtLeast(asset, "prUpgradePriceIncrease", data.prUpgradePriceIncrease, 0);
    data.CCUpgradePrice = asset.IntArray("CCUpgradePrice");
    AssetRules::RequireLength(asset, "CCUpgradePrice", data.CCUpgradePrice.size(), levels, SAME);
    AssetRules::RequireAtLeast(asset, "CCUpgradePrice", data.CCUpgradePrice, 0);
    data.upgradeWidth = asset.FloatArray("upgradeWidth");
    AssetRules::RequireLength(asset, "upgradeWidth", data.upgradeWidth.size(), levels, SAME);
    AssetRules::RequireAtLeast(asset, "upgradeWidth", data.upgradeWidth, 0.f);
    data.ccPenalty = asset.FloatArray("ccPenalty");
    AssetRules::RequireLength(asset, "ccPenalty", data.ccPenalty.size(), levels, SAME);
    AssetRules::RequireAtLeast(asset, "ccPenalty", data.ccPenalty, 0.f);
    data.ccCoinMultiplier = asset.Float("ccCoinMultiplier");
    AssetRules::RequireAtLeast(asset, "ccCoinMultiplier", data.ccCoinMultiplier, 0.f);
    return data;
}

ShopSettingsData ShopSettingsData::Fallback() {
    ShopSettingsData data;
    data.baseCost = {0};
    data.upgradeBlocks = {1};
    data.prUpgradePriceIncrease = {0};
    data.CCUpgradePrice = {0};
    data.upgradeWidth = {0.f};
    data.ccPenalty = {0.f};
    return data;
}
