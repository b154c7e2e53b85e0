#include "ads/StaticOnlineParams.hpp"

const OnlineParam StaticOnlineParams::ShowRewardBoxRates{"ShowRewardBoxRates", "50", 0, 100};
