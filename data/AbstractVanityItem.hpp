#pragma once

#include <string>

// What every cosmetic item has: its identity, its picture in the garage and whether it is owned.
struct AbstractVanityItem {
    // The item's identity; the save file keys owned bikes by it.
    std::string name;
    // Art name of the item's picture in the garage and on the reward screens.
    std::string shopSprite;
    bool unlocked = false;
};
