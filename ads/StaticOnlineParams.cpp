/*
 * Gives each remote value its key, its default text and bounds.
 */
#include "ads/StaticOnlineParams.hpp"

const OnlineParam StaticOnlineParams::ShowRewardBoxRates{"ShowRewardBoxRates", "50", 0, 100};
const OnlineParam StaticOnlineParams::InterstitialGapSeconds{"InterstitialGapSeconds", "180", 0, 3600};
