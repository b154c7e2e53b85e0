#pragma once

#include "ads/OnlineParam.hpp"

// The remote tuning values the game reads.
class StaticOnlineParams {
public:
    // Percent chance, rolled at each ramp until one is laid, that a race's reward box appears.
    static const OnlineParam ShowRewardBoxRates;
};
