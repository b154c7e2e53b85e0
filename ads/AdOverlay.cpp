/*
 * Shows the overlay while a simulated ad runs and fades it away afterwards. Awake subscribes to
 * the two AdController events and then switches the object off, so from then on those events bring
 * it up and take it down. While it is up, a handler that does nothing sits on the back key's
 * event.
 */
#include "ads/AdOverlay.hpp"

#include "ads/AdController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Wiring.hpp"
#include "base/AndroidBackButton.hpp"
#include "base/UITransitions.hpp"

namespace {

constexpr std::string_view OWNER = "AdOverlay";

}  // namespace

void AdOverlay::Awake() {
    AdController::OnAdBegin.Add(*this, &AdOverlay::OnAdBegin);
    AdController::OnAdWatched.Add(*this, &AdOverlay::OnAdWatched);
    Object().SetActive(false);
}

void AdOverlay::OnDestroy() {
    AdController::OnAdBegin.Remove(*this, &AdOverlay::OnAdBegin);
    AdController::OnAdWatched.Remove(*this, &AdOverlay::OnAdWatched);
    if (AndroidBackButton* back = AndroidBackButton::Instance()) {
        back->OnAndroidBackbutton.Remove(*this, &AdOverlay::CatchBackButton);
    }
}

void AdOverlay::OnAdBegin() {
    Object().SetActive(true);
    if (AndroidBackButton* back = AndroidBackButton::Instance()) back->OnAndroidBackbutton.Add(*this, &AdOverlay::CatchBackButton);
    if (UITransitions* fade = Wiring::Required(transitions, OWNER, "transitions")) fade->FadeIn();
}

void AdOverlay::OnAdWatched() {
    Ref<AdOverlay> self(this);
    // Handed to the fade, so it holds a Ref and checks it: the overlay may be gone before this is
    // called.
    const auto hide = [self] {
        if (!self) return;
        if (AndroidBackButton* back = AndroidBackButton::Instance()) {
            back->OnAndroidBackbutton.Remove(*self, &AdOverlay::CatchBackButton);
        }
        self->Object().SetActive(false);
    };
    if (UITransitions* fade = Wiring::Required(transitions, OWNER, "transitions")) {
        fade->FadeOut(hide);
    } else {
        hide();
    }
}
