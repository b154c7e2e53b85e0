#pragma once

#include "engine/core/Event.hpp"

// The simulated ad: OnAdBegin at once, OnAdWatched five seconds later. The ad overlay listens to
// both; the reward screens and the timed crate only take their own handlers off OnAdWatched.
class AdController {
public:
    static constexpr float AD_SECONDS = 5;

    static inline Event<> OnAdBegin;
    static inline Event<> OnAdWatched;

    // The wait runs on the scene's ad service, so it never blocks the frame and ends with the scene.
    static void StartAd();
};
