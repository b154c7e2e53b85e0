/*
 * Takes one crate from award to banking. AwardLootCrate arms the screen, Spin or SpinWioutAnimate
 * starts the wheel, and the wheel's two events lead back in: one saves the crate, the other shows
 * the prize and its buttons. A watched video re-rolls the same crate and goes through
 * AwardLootCrate again, so that method has to reset what a finished spin leaves behind. The state
 * flags and the handler on the back key move together, and only the first Close for an awarded
 * crate acts.
 */
#include "screens/RewardScreen.hpp"

#include "ads/AdController.hpp"
#include "ads/SDK.hpp"
#include "audio/SoundManager.hpp"
#include "career/LootCrate.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "base/AndroidBackButton.hpp"
#include "screens/LootWheel.hpp"
#include "base/UITransitions.hpp"

namespace {

constexpr const char* SPIN_BUTTON_TWEEN = "SpinButtonOut";

Event<>* BackButton() {
    AndroidBackButton* button = AndroidBackButton::Instance();
    return button ? &button->OnAndroidBackbutton : nullptr;
}

constexpr std::string_view OWNER = "RewardScreen";

void SetShown(GameObject* target, bool isShown) {
    if (target) target->SetActive(isShown);
}

void SetShown(Button* button, bool isShown) {
    if (button) button->Object().SetActive(isShown);
}

}  // namespace

// The spin button starts hidden too: AwardLootCrate shows it only after activating the screen, as
// the reverse order would let this hide it again.
void RewardScreen::OnEnable() {
    SetShown(SpinButton(), false);
    SetShown(Wiring::Required(okButton, OWNER, "okButton"), false);
    SetShown(extraLootButton.Get(), false);
    SetShown(Wiring::Required(confettiContainer, OWNER, "confettiContainer"), false);
    BindSpinButton();
    if (SoundManager* sound = SoundManager::Instance()) sound->OnShowWinnerList();
}

// The back button can outlive this screen, and which of the three handlers is on it depends on how
// far the spin got, so all three are removed.
void RewardScreen::OnDestroy() {
    backKey.Drop();
    if (Event<>* back = BackButton()) {
        back->Remove(*this, &RewardScreen::OnBackWhileWaiting);
        back->Remove(*this, &RewardScreen::CatchBackButton);
        back->Remove(*this, &RewardScreen::Close);
    }
    if (LootWheel* wheel = lootWheel.Get()) {
        wheel->OnSpinCompleted.Remove(*this, &RewardScreen::OnSpinCompleted);
        wheel->OnSettled.Remove(*this, &RewardScreen::OnWheelSettled);
    }
    if (Button* button = spinButton.Get()) Tweens::CancelAll(button->Object());
}

void RewardScreen::BindSpinButton() {
    if (Button* button = SpinButton()) {
        // Clearing first keeps repeated enabling from stacking a second Spin; it also drops
        // listeners others put on this button.
        button->onClick.Clear();
        button->onClick.Add(*this, &RewardScreen::Spin);
    }
}

void RewardScreen::OnBackWhileWaiting() { Spin(); }

void RewardScreen::AwardLootCrate(std::shared_ptr<LootCrate> crate) {
    if (!crate) {
        Log::Error("The reward screen was given no crate.");
        return;
    }
    SetShown(Wiring::Required(confettiContainer, OWNER, "confettiContainer"), false);
    Object().SetActive(true);
    lootCrate = std::move(crate);
    isSpinStarted = false;
    isPrizeShown = false;
    isClosing = false;
    if (LootWheel* wheel = Wheel()) wheel->Prepare(*lootCrate);
    // After a re-roll the button is shrunk and hidden, or still shrinking. The tween is stopped
    // before scale and visibility are restored, or its next step would shrink the button again.
    if (Button* button = SpinButton()) {
        Tweens::Cancel(button->Object(), SPIN_BUTTON_TWEEN);
        button->Object().GetTransform().localScale = {1, 1, 1};
        button->Object().SetActive(true);
    }
    backKey.Take();
    if (Event<>* back = BackButton()) back->Add(*this, &RewardScreen::OnBackWhileWaiting);
}

void RewardScreen::SwapBackHandler(void (RewardScreen::*from)(), void (RewardScreen::*to)()) {
    if (Event<>* back = BackButton()) {
        // This can run from inside the back event itself, as when a back press leads to Spin, so
        // the event has to bear changes to its handlers while it is being raised.
        back->Remove(*this, from);
        back->Add(*this, to);
    }
}

// Shared start of both spins, called before the wheel turns so that neither of its events can be
// missed. The empty CatchBackButton takes over the back key for the length of the turn.
void RewardScreen::BeginSpin() {
    isSpinStarted = true;
    SwapBackHandler(&RewardScreen::OnBackWhileWaiting, &RewardScreen::CatchBackButton);
    SetShown(closeBtn.Get(), false);
    if (LootWheel* wheel = Wheel()) {
        wheel->OnSpinCompleted.Add(*this, &RewardScreen::OnSpinCompleted);
        wheel->OnSettled.Add(*this, &RewardScreen::OnWheelSettled);
    }
}

void RewardScreen::OnWheelSettled() {
    if (LootWheel* wheel = Wheel()) wheel->OnSettled.Remove(*this, &RewardScreen::OnWheelSettled);
    // Banked at once, as a race banks its award while the results still show it; a failed write
    // is said when the screen closes.
    if (lootCrate) static_cast<void>(lootCrate->Save());
}

void RewardScreen::Spin() {
    if (!lootCrate || isSpinStarted || isClosing) return;
    BeginSpin();
    if (LootWheel* wheel = Wheel()) wheel->Spin(*lootCrate);
    if (Button* button = SpinButton()) {
        GameObject& shrinking = button->Object();
        Ref<GameObject> shrinkingRef(&shrinking);
        const Vec3 from = shrinking.GetTransform().localScale;
        // The tweened value multiplies the starting scale: from 1, a cubic ease-in leaves 0.875 at
        // half of the 0.5 seconds and 0 at the end.
        Tweens::Float(shrinking, SPIN_BUTTON_TWEEN, 1, 0, SPIN_BUTTON_SHRINK_SECONDS, Ease::CubicIn,
                      [shrinkingRef, from](float p) {
                          if (GameObject* shown = shrinkingRef.Get()) shown->GetTransform().localScale = from * p;
                      })
            .OnComplete([shrinkingRef] { if (GameObject* shown = shrinkingRef.Get()) shown->SetActive(false); });
    }
}

void RewardScreen::TurnWheel() {
    if (LootWheel* wheel = Wheel()) wheel->Spin(*lootCrate);
}

void RewardScreen::SpinWioutAnimate() {
    if (!lootCrate || isSpinStarted || isClosing) return;
    SetShown(SpinButton(), false);
    BeginSpin();
    TurnWheel();
}

void RewardScreen::OnSpinCompleted() {
    SwapBackHandler(&RewardScreen::CatchBackButton, &RewardScreen::Close);
    SetShown(Wiring::Required(confettiContainer, OWNER, "confettiContainer"), true);
    // Unsubscribed after the turn, since BeginSpin subscribes anew for a re-roll and a handler
    // left behind could be called twice.
    if (LootWheel* wheel = Wheel()) wheel->OnSpinCompleted.Remove(*this, &RewardScreen::OnSpinCompleted);
    isPrizeShown = true;
    ShowPrizeButtons();
}

void RewardScreen::ShowPrizeButtons() {
    const bool canReroll = lootCrate && lootCrate->CanReroll();
    SetShown(extraLootButton.Get(), canReroll);
    if (canReroll) {
        ShowOkButtonAfterDelay();
    } else {
        SetShown(Wiring::Required(okButton, OWNER, "okButton"), true);
    }
}

void RewardScreen::ShowOkButtonAfterDelay() {
    // A wait still running is stopped first, so no older timer can bring up OK early.
    StopSequence(delayedButton);
    delayedButton = StartSequence(DelayedButton());
}

Sequence RewardScreen::DelayedButton() {
    co_await WaitSeconds(DELAYED_BUTTON_SECONDS);
    SetShown(Wiring::Required(okButton, OWNER, "okButton"), true);
}

void RewardScreen::OnExtraLootClicked() {
    if (!lootCrate || !lootCrate->CanReroll() || isClosing || isVideoPending) return;
    Ref<RewardScreen> self(this);
    // Set before the request: an answer inside the call clears the flag, and setting it afterwards
    // would leave the button dead.
    isVideoPending = true;
    const bool isStarted = SDK::RewardedVideo(
        [self] {
            if (!self) return;
            self->isVideoPending = false;
            // Closed while the video played: the crate shown was banked, nothing more is owed.
            if (self->isClosing || !self->Object().ActiveSelf()) return;
            self->OnExtraLootWatched();
        },
        [self] { if (self) self->isVideoPending = false; });
    // Test mode answers inside the call; a refused request answers never.
    if (!isStarted && self) isVideoPending = false;
}

void RewardScreen::OnExtraLootWatched() { OnAdWatched(); }

void RewardScreen::OnAdWatched() {
    AdController::OnAdWatched.Remove(*this, &RewardScreen::OnAdWatched);
    if (!lootCrate) return;
    SetShown(Wiring::Required(okButton, OWNER, "okButton"), false);
    SetShown(extraLootButton.Get(), false);
    // Without this, a video answered 0.3 seconds after the prize would see OK pop up 0.7 seconds
    // later, over a wheel waiting for its new spin.
    StopSequence(delayedButton);
    // The prize shown goes back into the wheel: the back key spins again, it no longer closes.
    if (Event<>* back = BackButton()) back->Remove(*this, &RewardScreen::Close);
    lootCrate->Reroll();
    AwardLootCrate(lootCrate);
}

void RewardScreen::Close() {
    if (isClosing) return;
    isClosing = true;
    if (Event<>* back = BackButton()) {
        back->Remove(*this, &RewardScreen::Close);
        back->Remove(*this, &RewardScreen::OnBackWhileWaiting);
        back->Remove(*this, &RewardScreen::CatchBackButton);
    }
    backKey.Release();
    if (UITransitions* box = Wiring::Required(boxTransition, OWNER, "boxTransition")) {
        box->ScaleOut();
        box->FadeOut();
    }
    // Only a prize the player has seen is theirs; a screen left before its spin banks nothing.
    // The prize was banked as the wheel settled: this only tries again a write that failed.
    const bool isBanked = !isPrizeShown || !lootCrate || lootCrate->Save();
    if (SoundManager* sound = SoundManager::Instance()) sound->OnHideWinnerList();
    if (!isBanked) {
        if (SDK* sdk = SDK::Instance()) sdk->AndroidToast(Translations::Get("PRIZE_NOT_SAVED"));
        StartSequence(CloseAfterNotice());
        return;
    }
    FinishClosing();
}

Sequence RewardScreen::CloseAfterNotice() {
    // Counted in unscaled time, so the screen still closes if game time is stopped.
    co_await WaitSecondsUnscaled(SAVE_NOTICE_SECONDS);
    FinishClosing();
}

void RewardScreen::FinishClosing() {
    Ref<RewardScreen> self(this);
    // Deactivates first and raises OnClose last, so a listener that awards a new crate does not
    // have its screen hidden again. The fade may outlive the screen, hence the check of self.
    const auto done = [self] {
        if (!self) return;
        self->Object().SetActive(false);
        self->OnClose();
    };
    if (UITransitions* overlay = Wiring::Required(overlayTransition, OWNER, "overlayTransition")) {
        overlay->FadeOut(done);
    } else {
        done();
    }
}

LootWheel* RewardScreen::Wheel() const { return Wiring::Required(lootWheel, OWNER, "lootWheel"); }

Button* RewardScreen::SpinButton() const { return Wiring::Required(spinButton, OWNER, "spinButton"); }
