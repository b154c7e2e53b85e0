#pragma once

#include "engine/core/Component.hpp"

// The "not enough coins" line that shows for a moment when a purchase is refused.
class CoinShortHint : public Component {
public:
    static constexpr float SHOW_SECONDS = 1.5f;
    static constexpr float SHAKE_SECONDS = 0.3f;
    static constexpr float SHAKE_DISTANCE = 10;

    void Flash();
};
