#pragma once

#include "engine/core/Component.hpp"

// A coin on a ramp in the player's lane (tag "Coin"): counted once, at the first touch.
// Taken, it floats away and removes itself; it stays touchable while it floats.
class Coin : public Component {
public:
    [[nodiscard]] bool IsFirstHit() const { return firstHit; }
    void HitByPlayer();

private:
    bool firstHit = true;
};
