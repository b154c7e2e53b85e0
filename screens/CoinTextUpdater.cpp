/*
 * Writes the wallet's balance into a label at start and whenever a subscribed event fires.
 * ListenTo stores each event's address beside a Ref to its owner, and OnDestroy follows the
 * address only while that owner still exists.
 */
#include "screens/CoinTextUpdater.hpp"

#include <string>

#include "career/SaveSystem.hpp"
#include "career/Wallet.hpp"
#include "engine/ui/Text.hpp"

void CoinTextUpdater::ListenTo(Component& source, Event<>& changed) {
    changed.Add(*this, &CoinTextUpdater::UpdateText);
    subscriptions.push_back({Ref<Component>(source), &changed});
}

void CoinTextUpdater::Start() { UpdateText(); }

void CoinTextUpdater::OnDestroy() {
    // An event whose owner is already gone went with it.
    for (const Subscription& subscription : subscriptions) {
        if (subscription.owner) subscription.changed->Remove(*this, &CoinTextUpdater::UpdateText);
    }
    subscriptions.clear();
}

void CoinTextUpdater::UpdateText() {
    if (Text* label = coinText.Get()) label->text = std::to_string(Wallet::Instance().Balance());
}
