/*
 * Keeps the opponents' names as translation terms and looks them up each time CharacterNames is
 * called, so the stored data does not depend on the language. Loading insists on enough terms and
 * on none being empty.
 */
#include "data/CharacterData.hpp"

#include "data/AssetRules.hpp"
#include "engine/platform/Translations.hpp"

#include <fmt/format.h>

std::vector<std::string> CharacterData::CharacterNames() const {
    std::vector<std::string> names;
    names.reserve(_characterNames.size());
    for (const std::string& term : _characterNames) names.push_back(Translations::Get(term));
    return names;
}

CharacterData CharacterData::FromAsset(const DataAsset& asset) {
    CharacterData data;
    data._characterNames = asset.StringArray("_characterNames");
    if (data._characterNames.size() < MIN_NAMES) {
        AssetRules::Fail(asset, "_characterNames",
                         fmt::format("has {} names, needs at least {} (one per opponent of a track)",
                                     data._characterNames.size(), MIN_NAMES));
    }
    for (std::size_t i = 0; i < data._characterNames.size(); ++i) {
        if (data._characterNames[i].empty()) AssetRules::Fail(asset, fmt::format("_characterNames[{}]", i), "is empty");
    }
    return data;
}

CharacterData CharacterData::Fallback() {
    CharacterData data;
    // Exactly MIN_NAMES entries, Rider 1 to Rider 4, so the fallback meets the same minimum as a
    // loaded asset. CharacterNames passes them through Translations::Get like other terms.
    for (std::size_t i = 1; i <= MIN_NAMES; ++i) data._characterNames.push_back(fmt::format("Rider {}", i));
    return data;
}
