#pragma once

#include "data/BikeAnimation.hpp"

#include <string>
#include <vector>

// What a cosmetic bike hands to a bike's sprite animator: its whole sprite list and the animations
// built from it. The animator copies both in when a bike is assembled.
struct BikeAnimationSet {
    std::vector<std::string> allSprites;
    std::vector<BikeAnimation> animations;
    // Where the animations come from, for messages: "bike 'Gravel Pup' of VanityItems/VanityLoader".
    std::string source;

    // The animation of that name, or nullptr.
    [[nodiscard]] const BikeAnimation* Find(const std::string& name) const {
        for (const BikeAnimation& animation : animations) {
            if (animation.name == name) return &animation;
        }
        return nullptr;
    }
};
