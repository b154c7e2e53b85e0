#pragma once

#include "engine/core/Component.hpp"

// A coin on a ramp in the player's lane (tag "Coin"): counted once, at the first touch.
// Taken, it floats away and is parked; it stays touchable while it floats.
class Coin : public Component {
public:
    [[nodiscard]] bool IsFirstHit() const { return firstHit; }
    void HitByPlayer();
    // Ready to be taken again, for a ramp laid anew from the pool.
    void Reset() { firstHit = true; }

private:
    bool firstHit = true;
};
