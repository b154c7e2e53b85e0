#pragma once

#include "ads/OnlineParam.hpp"

// The remote tuning values the game reads.
class StaticOnlineParams {
public:
    // Percent chance, rolled at each ramp until one is laid, that a race's reward box appears.
    static const OnlineParam ShowRewardBoxRates;
    // Seconds from the start of a run, and from the end of each full-window ad, before the next
    // interstitial may show.
    static const OnlineParam InterstitialGapSeconds;
};
