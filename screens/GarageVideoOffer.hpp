#pragma once

#include <functional>

// The rewarded video behind the garage's try-a-bike offer, through the scene's ad service. The
// service shows its own notice when no video can be shown, and a video left early gives nothing,
// so only `onSuccess` reaches it; a provider put in by tests sees both callbacks.
class GarageVideoOffer {
public:
    using Callback = std::function<void()>;
    using Provider = std::function<void(Callback onSuccess, Callback onFailure)>;

    // The reward is given only from `onSuccess`.
    static void Request(Callback onSuccess, Callback onFailure);
    // None: the scene's ad service.
    static void SetProvider(Provider provider);
};
