#pragma once

#include "engine/core/Component.hpp"

// The race's one reward box (tag "RewardBox"), on its special ramp.
// Taken, it floats away and is parked; it stays touchable while it floats.
class RewardBox : public Component {
public:
    [[nodiscard]] bool IsFirstHit() const { return firstHit; }
    void HitByPlayer();
    // Ready to be taken again, for a ramp laid anew from the pool.
    void Reset() { firstHit = true; }

private:
    bool firstHit = true;
};
