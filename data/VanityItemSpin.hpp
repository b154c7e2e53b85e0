#pragma once

#include "data/AbstractVanityItem.hpp"

#include <string>

// A particle effect shown when the bike completes a turn in the air.
struct VanityItemSpin : AbstractVanityItem {
    // Prefab name of the particle effect.
    std::string particlesTemplate;
};
