#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"

class Text;

// A plain balance label that redraws whenever one of the events it listens to fires (a purchase,
// the reward screen closing).
class CoinTextUpdater : public Component {
public:
    Ref<Text> coinText;

    // `source` holds `changed`; the subscription is dropped when either goes.
    void ListenTo(Component& source, Event<>& changed);
    void Start() override;
    void OnDestroy() override;
    void UpdateText();

private:
    struct Subscription {
        Ref<Component> owner;
        Event<>* changed = nullptr;
    };
    std::vector<Subscription> subscriptions;
};
