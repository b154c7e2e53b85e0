#pragma once

#include "data/AbstractVanityItem.hpp"
#include "engine/core/Math.hpp"

#include <string>

// A trail effect that follows a bike.
struct VanityItemTrail : AbstractVanityItem {
    // Prefab name of the trail effect object.
    std::string trailTemplate;
    // Where the trail sits on the bike, in the bike's local space.
    Vec3 position;
};
