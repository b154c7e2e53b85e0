#pragma once

#include "engine/platform/DataAssets.hpp"
#include "data/RiderStyle.hpp"

#include <string>
#include <string_view>
#include <vector>

// How the opponents grow along the championship, one entry per engine-class level.
struct AIUpgradeData {
    static constexpr std::string_view ASSET_NAME = "AIUpgradeData";
    static constexpr std::size_t DEFAULT_LEVELS = 15;

    // Upgrade blocks, summed over the four stats, that opponents gain per track raced at level L.
    std::vector<float> aiUpgradesPerTrack = std::vector<float>(DEFAULT_LEVELS, 0.f);
    // Flat strength added to opponents at level L, after the limit to a full bike of the class.
    std::vector<float> aiUpgradeOffset = std::vector<float>(DEFAULT_LEVELS, 0.f);
    // A finals track counts this many tracks in the opponents' gain.
    float finalsUpgradeModifier = 2;

    // A rival's character: its bike leans towards the ground or the air (the offsets move the speed
    // and acceleration, and the spin and boost modifiers), and it rides in its own style.
    struct Rival {
        std::string character;
        float groundOffset = 0;
        float airOffset = 0;
        RiderStyle style;
    };
    // Dealt one per opponent of a new track, in shuffled order; at least as many as a normal
    // track's opponents. None: every opponent rides the plain bot style.
    std::vector<Rival> rivals;
    // A track lost easeAfterLosses times in a row takes easePerLoss off its opponents' strength at
    // every further loss, up to easeMax in all.
    int easeAfterLosses = 1;
    float easePerLoss = 0;
    float easeMax = 0;
    // Added to the opponents of a finals, after the limit: the grand prix's last race is the hardest.
    float finalsOffset = 0;

    // Throws DataAssetError naming the member when the table cannot be used.
    [[nodiscard]] static AIUpgradeData FromAsset(const DataAsset& asset);
    // Opponents that never grow: each class's start value.
    [[nodiscard]] static AIUpgradeData Fallback();

    // Entry L of an array, the last entry for a level beyond it.
    [[nodiscard]] static float AtLevel(const std::vector<float>& values, int level);
};
