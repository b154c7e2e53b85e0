/*
 * Gates clicks and confirmations: both need the button active, enabled and interactable, and
 * confirmations also wait on unscaled time counted from the latest OnEnable.
 */
#include "engine/ui/Button.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/CanvasGroup.hpp"

#include <algorithm>

bool Button::IsInteractable() const { return interactable && CanvasGroup::IsInteractable(Object()); }

void Button::OnPointerClick(const PointerEvent&) {
    if (IsActiveAndEnabled() && IsInteractable()) onClick();
}

void Button::Click() { OnPointerClick(PointerEvent{}); }

void Button::OnEnable() { enabledAtSeconds = GetTime().unscaledTime; }

bool Button::IsSubmitShown() const { return isSubmit && IsActiveAndEnabled() && IsInteractable(); }

bool Button::IsReadyToSubmit(bool isConfirmKey) const {
    // Enter gets the smaller wait, so a submitDelaySeconds of 0.1 lowers its 0.15 to 0.1.
    const double delay = isConfirmKey ? std::min(submitDelaySeconds, CONFIRM_KEY_DELAY_SECONDS) : submitDelaySeconds;
    return IsSubmitShown() && GetTime().unscaledTime - enabledAtSeconds >= delay;
}
