#pragma once

#include "engine/core/Component.hpp"

// The race's one reward box (tag "RewardBox"), on its special ramp.
// Taken, it floats away and removes itself; it stays touchable while it floats.
class RewardBox : public Component {
public:
    [[nodiscard]] bool IsFirstHit() const { return firstHit; }
    void HitByPlayer();

private:
    bool firstHit = true;
};
