#pragma once

#include "engine/platform/DataAssets.hpp"

#include <string>
#include <string_view>
#include <vector>

// The pool of opponent names. Each entry is a translation term, so names read right in every language.
struct CharacterData {
    static constexpr std::string_view ASSET_NAME = "CharacterData";
    // A normal track has four opponents, each with a name of its own.
    static constexpr std::size_t MIN_NAMES = 4;

    std::vector<std::string> _characterNames;

    // The names in the current language.
    [[nodiscard]] std::vector<std::string> CharacterNames() const;

    // Throws DataAssetError naming the member when there are too few names.
    [[nodiscard]] static CharacterData FromAsset(const DataAsset& asset);
    // Numbered stand-ins, so a race can still be told apart.
    [[nodiscard]] static CharacterData Fallback();
};
