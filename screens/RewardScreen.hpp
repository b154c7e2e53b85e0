#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "base/BackKeyHold.hpp"

class Button;
class GameObject;
class LootCrate;
class LootWheel;
class Sequence;
class UITransitions;

// The popup around the loot wheel: spin, confetti, one extra roll for a rewarded video, and the
// OK button that banks the crate. Its back-button entry follows its state: spin while the crate
// waits, nothing while the wheel turns, close once the prize shows. The two video reward screens
// of the race are its near twins and change only the marked steps.
class RewardScreen : public Component {
public:
    static constexpr float DELAYED_BUTTON_SECONDS = 1;
    static constexpr float SPIN_BUTTON_SHRINK_SECONDS = 0.5f;
    // How long the notice of a prize that could not be saved stays before the screen goes.
    static constexpr float SAVE_NOTICE_SECONDS = 1.5f;

    Ref<Button> spinButton;
    Ref<GameObject> okButton;
    Ref<GameObject> extraLootButton;
    Ref<LootWheel> lootWheel;
    Ref<GameObject> confettiContainer;
    // The video screens' close control, hidden once the wheel turns; none on the reward screen.
    Ref<GameObject> closeBtn;
    Ref<UITransitions> overlayTransition;
    Ref<UITransitions> boxTransition;
    Event<> OnClose;

    void OnEnable() override;
    void OnDestroy() override;

    void AwardLootCrate(std::shared_ptr<LootCrate> crate);
    void Spin();
    void OnExtraLootClicked();
    void OnAdWatched();
    // Banks the crate the moment the wheel stops on its prize.
    void OnWheelSettled();
    void OnSpinCompleted();
    Sequence DelayedButton();
    void Close();
    void CatchBackButton() {}
    // The spin without its button: the video screens after a watched video, the box screen at once.
    void SpinWioutAnimate();

    [[nodiscard]] const std::shared_ptr<LootCrate>& Crate() const { return lootCrate; }
    [[nodiscard]] bool IsSpinStarted() const { return isSpinStarted; }
    [[nodiscard]] bool IsPrizeShown() const { return isPrizeShown; }
    [[nodiscard]] bool IsClosing() const { return isClosing; }

protected:
    // What the spin button does; the reward screen spins at once.
    virtual void BindSpinButton();
    // The back key while the crate waits for its spin.
    virtual void OnBackWhileWaiting();
    // After the prize shows: the extra-loot offer while the crate can re-roll, then OK.
    virtual void ShowPrizeButtons();
    // A watched extra-loot video.
    virtual void OnExtraLootWatched();
    // The wheel's turn after a paid spin: animated here and on the video screen.
    virtual void TurnWheel();

    void ShowOkButtonAfterDelay();

    std::shared_ptr<LootCrate> lootCrate;

private:
    // The wheel and its spin button, reported missing if the scene left them out.
    [[nodiscard]] LootWheel* Wheel() const;
    [[nodiscard]] Button* SpinButton() const;
    void SwapBackHandler(void (RewardScreen::*from)(), void (RewardScreen::*to)());
    void BeginSpin();
    void FinishClosing();
    Sequence CloseAfterNotice();

    // The screen covers its scene: the scene's own back handlers wait until it closes.
    BackKeyHold backKey;
    bool isSpinStarted = false;
    bool isPrizeShown = false;
    bool isClosing = false;
    bool isVideoPending = false;
    SequenceId delayedButton = 0;
};
