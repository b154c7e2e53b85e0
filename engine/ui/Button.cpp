#include "engine/ui/Button.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/CanvasGroup.hpp"

bool Button::IsInteractable() const { return interactable && CanvasGroup::IsInteractable(Object()); }

void Button::OnPointerClick(const PointerEvent&) {
    if (IsActiveAndEnabled() && IsInteractable()) onClick();
}

void Button::Click() { OnPointerClick(PointerEvent{}); }

void Button::OnEnable() { enabledAtSeconds = GetTime().unscaledTime; }

bool Button::IsReadyToSubmit() const {
    return isSubmit && IsActiveAndEnabled() && IsInteractable() &&
           GetTime().unscaledTime - enabledAtSeconds >= submitDelaySeconds;
}
