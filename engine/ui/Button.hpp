#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/PointerHandler.hpp"

// A clickable interface element. Listeners are called on a click only while the button is active,
// enabled and interactable (its own flag and every canvas group above it).
class Button : public Component, public PointerHandler {
public:
    // Space and gamepad A are also the race's button: a confirmation by them only takes buttons that
    // have been on screen this long, so the taps meant for the race (spinning as the bike crashes)
    // never dismiss the popup they bring up.
    static constexpr double SUBMIT_DELAY_SECONDS = 0.8;
    // Enter is never the race's button, so it is pressed for the screen: it only has to come after
    // the button is seen. A press quicker than anyone reacts to a new popup is the second press of
    // a double press on the screen before.
    static constexpr double CONFIRM_KEY_DELAY_SECONDS = 0.15;

    bool interactable = true;
    // The popup's default: Enter, Space or gamepad A clicks the frontmost one on screen, so
    // keyboard and gamepad players get through every screen without a pointer.
    bool isSubmit = false;
    // How long this one waits for Space or A; shorter for a button that only ever follows a deliberate press.
    double submitDelaySeconds = SUBMIT_DELAY_SECONDS;
    Event<> onClick;

    [[nodiscard]] bool IsInteractable() const;

    [[nodiscard]] bool TakesPresses() const override { return true; }
    void OnPointerClick(const PointerEvent& event) override;
    // Runs the click as a pointer would (keyboard activation, tests, tools).
    void Click();
    // A submit button that can be pressed: one in front takes every confirmation, ready or not.
    [[nodiscard]] bool IsSubmitShown() const;
    // Whether it takes a confirmation now: by Enter (`isConfirmKey`), or by Space or gamepad A.
    [[nodiscard]] bool IsReadyToSubmit(bool isConfirmKey = false) const;

    void OnEnable() override;

private:
    double enabledAtSeconds = 0;
};
