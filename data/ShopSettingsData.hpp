#pragma once

#include "engine/platform/DataAssets.hpp"

#include <string_view>
#include <vector>

// Prices, block counts and value growth of the four stats, one entry per engine-class level.
// `upgradeBlocks` decides how many classes exist; the other arrays have the same length.
struct ShopSettingsData {
    static constexpr std::string_view ASSET_NAME = "ShopSettingsData";
    static constexpr std::size_t DEFAULT_LEVELS = 15;

    // Coins for the first block of a stat at level L.
    std::vector<int> baseCost = std::vector<int>(DEFAULT_LEVELS, 0);
    // Blocks each stat takes at level L; never 0 in a loaded table.
    std::vector<int> upgradeBlocks = std::vector<int>(DEFAULT_LEVELS, 0);
    // Added to a block's price for every block of that stat already bought at level L.
    std::vector<int> prUpgradePriceIncrease = std::vector<int>(DEFAULT_LEVELS, 0);
    // Coins to raise the class from level L (the last entry is never charged).
    std::vector<int> CCUpgradePrice = std::vector<int>(DEFAULT_LEVELS, 0);
    // Growth of a stat's modifier from no blocks to all blocks at level L.
    std::vector<float> upgradeWidth = std::vector<float>(DEFAULT_LEVELS, 0.f);
    // Part of that growth given back when leaving level L (the last entry is never used).
    std::vector<float> ccPenalty = std::vector<float>(DEFAULT_LEVELS, 0.f);
    // Race coin bonus per engine class: the bonus factor is this times (level + 1).
    float ccCoinMultiplier = 0.5f;
    // A video watched on the results multiplies the race's total by this (1 to 5).
    int videoCoinFactor = 3;

    // Throws DataAssetError naming the member when the table cannot be used.
    [[nodiscard]] static ShopSettingsData FromAsset(const DataAsset& asset);
    // One class of one free block that adds nothing: a shop that works but visibly sells nothing.
    [[nodiscard]] static ShopSettingsData Fallback();
};
