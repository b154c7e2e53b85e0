/*
 * Builds the list of cosmetic bikes from the asset's records, keeping their order. A bike joins
 * the list only after its members have passed their checks, and one bad bike fails the whole load
 * instead of being skipped.
 */
#include "data/VanityLoader.hpp"

#include "data/AssetRules.hpp"

#include <fmt/format.h>

#include <set>

VanityLoader VanityLoader::FromAsset(const DataAsset& asset) {
    VanityLoader loader;
    std::set<std::string> names;
    for (const DataAsset& entry : asset.ObjectArray("bikes")) {
        VanityItemBike bike;
        bike.name = entry.String("name");
        if (bike.name.empty()) AssetRules::Fail(entry, "name", "is empty");
        // The save file keys owned bikes by name: two bikes of one name would be owned together.
        if (!names.insert(bike.name).second) {
            AssetRules::Fail(entry, "name", fmt::format("\"{}\" is used by another bike", bike.name));
        }
        bike.shopSprite = entry.String("shopSprite");
        AssetRules::RequireArtName(entry, "shopSprite", bike.shopSprite);
        bike.rarity = static_cast<BikeRarity>(AssetRules::EnumByName(entry, "rarity", BIKE_RARITY_NAMES));
        bike.unlockAtCC = entry.Int("unlockAtCC");
        AssetRules::RequireAtLeast(entry, "unlockAtCC", bike.unlockAtCC, 50);
        bike.sprites = entry.StringArray("sprites");
        AssetRules::RequireNotEmpty(entry, "sprites", bike.sprites.size());
        for (std::size_t at = 0; at < bike.sprites.size(); ++at) {
            AssetRules::RequireArtName(entry, fmt::format("sprites[{}]", at), bike.sprites[at]);
        }
        // Moving is fine at this point because the set holds its own copy of the name, and `bike`
        // is made anew for the next record.
        loader.bikes.push_back(std::move(bike));
    }
    AssetRules::RequireNotEmpty(asset, "bikes", loader.bikes.size());
    return loader;
}

VanityLoader VanityLoader::Fallback() { return {}; }
