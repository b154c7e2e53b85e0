#pragma once

#include "base/Singleton.hpp"

// How often the desktop's ad service has an interstitial to show: none in the first minutes of a
// run, then one at most every so often, counted from the end of the last full-window ad of any
// kind (an interstitial, or a video watched or closed), so a player who has just sat through one
// is not handed another on the way into the garage. The wait is the remote value
// "InterstitialGapSeconds". One per run: it outlives the scenes.
class InterstitialPacing : public Singleton<InterstitialPacing> {
public:
    [[nodiscard]] bool IsDue() const;
    // A full-window ad is showing or has just ended: the wait starts again.
    void FullWindowAdShown();

private:
    // Unscaled seconds since the run started; a run starts as if an ad had just ended.
    double lastAdSeconds = 0;
};
