#pragma once

#include <functional>

// The rewarded video behind the garage's try-a-bike offer. Until the ad facade is connected no
// video is ever available, so every request takes its failure path; tests put a stand-in in.
class GarageVideoOffer {
public:
    using Callback = std::function<void()>;
    using Provider = std::function<void(Callback onSuccess, Callback onFailure)>;

    // Exactly one of the two callbacks runs; the reward is given only from `onSuccess`.
    static void Request(Callback onSuccess, Callback onFailure);
    // None: the built-in provider, which has no video.
    static void SetProvider(Provider provider);
};
