/*
 * Keeps the time of the last full-window ad in unscaled seconds and calls the next one due once
 * the configured gap has passed, an exact match included.
 */
#include "ads/InterstitialPacing.hpp"

#include "ads/RemoteConfig.hpp"
#include "ads/StaticOnlineParams.hpp"
#include "engine/core/Time.hpp"

bool InterstitialPacing::IsDue() const {
    const int gapSeconds = RemoteConfig::Instance().OnlineParametersInt(StaticOnlineParams::InterstitialGapSeconds);
    return GetTime().unscaledTime - lastAdSeconds >= gapSeconds;
}

void InterstitialPacing::FullWindowAdShown() { lastAdSeconds = GetTime().unscaledTime; }
