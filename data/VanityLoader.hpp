#pragma once

#include "data/VanityItemBike.hpp"
#include "engine/platform/DataAssets.hpp"

#include <memory>
#include <string_view>
#include <vector>

// The list of every cosmetic bike, in the order the asset gives them.
struct VanityLoader {
    static constexpr std::string_view ASSET_NAME = "VanityItems/VanityLoader";

    std::vector<VanityItemBike> bikes;

    // Throws DataAssetError naming the member for a bike that cannot be used (no name, a name
    // used twice, no sprites, an unknown rarity, a class below 50 CC).
    [[nodiscard]] static VanityLoader FromAsset(const DataAsset& asset);
    // No bikes: the garage is empty and the player rides the plain bike.
    [[nodiscard]] static VanityLoader Fallback();
};
