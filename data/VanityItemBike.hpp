#pragma once

#include "data/AbstractVanityItem.hpp"
#include "data/BikeAnimationSet.hpp"
#include "data/BikeRarity.hpp"

#include <string>
#include <vector>

// A cosmetic rider and bike. Its sprites are named "<bike>_<animation><two-digit frame>"
// (bike7_run01 is frame 1 of "run"); frames of one animation lie together, numbered upward.
struct VanityItemBike : AbstractVanityItem {
    // Art names of every frame of every animation, in the order above.
    std::vector<std::string> sprites;
    BikeRarity rarity = BikeRarity::COMMON;
    // Engine class in CC (50, 100, ...) from which the bike can be won or ridden by opponents.
    int unlockAtCC = 50;
    // Won but not yet looked at in the garage; memory only.
    bool isNew = false;

    // Groups the sprites into named animations and fits them to the bike (frame rates, looping).
    // A sprite whose name does not end in a frame number is skipped with a log line.
    void AddSpritesToAnimator(BikeAnimationSet& animator) const;

    // Closes one group: a 30 fps, non-looping animation of that name, fitted, added to the set.
    void CreateSpriteState(BikeAnimationSet& animator, const std::string& animationName,
                           const std::vector<std::string>& groupSprites) const;
    // The rates and loops the bike's animations are played with; "run" rocks on its first three frames.
    void FitAnimationToBike(BikeAnimation& animation) const;
};
