#pragma once

#include "data/VanityItemBike.hpp"
#include "data/VanityItemSpin.hpp"
#include "data/VanityItemTrail.hpp"

#include <memory>

// One racer's cosmetic set; each item may be none. Items are shared with the catalogue, so an
// unlock seen through one holder is seen through all.
struct VanityContainer {
    std::shared_ptr<VanityItemBike> bike;
    std::shared_ptr<VanityItemTrail> trail;
    std::shared_ptr<VanityItemSpin> spin;
};
