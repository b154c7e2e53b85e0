/*
 * Adds a press animation and a click sound to Button. Pressing and releasing each run a tween
 * between the resting scale and `scaleAmount` times it, under names made distinct by the button's
 * number.
 */
#include "screens/CustomButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tweens.hpp"
#include "base/ScreenSounds.hpp"

namespace {
int lastButtonNumber = 0;
}  // namespace

CustomButton::CustomButton() : buttonNumber(++lastButtonNumber) {}

void CustomButton::CaptureScale() {
    // Taken once, at the first press or release. Reading it each time could catch the button half
    // shrunk and make that its resting size.
    if (initialScale == Vec3{0, 0, 0}) initialScale = GetTransform().localScale;
}

void CustomButton::TweenScale(const std::string& name, Vec3 from, Vec3 to) {
    Ref<GameObject> object = Object();
    Tweens::Vector(Object(), name, from, to, PRESS_SECONDS, Ease::SineOut, [object](Vec3 scale) {
        if (object) object->GetTransform().localScale = scale;
    }).Unscaled();
}

void CustomButton::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    CaptureScale();
    TweenScale(PressTweenName(), initialScale, initialScale * scaleAmount);
}

void CustomButton::OnPointerUp(const PointerEvent&) {
    if (!IsInteractable()) return;
    CaptureScale();
    TweenScale(ReleaseTweenName(), initialScale * scaleAmount, initialScale);
}

void CustomButton::OnPointerClick(const PointerEvent& event) {
    ScreenSounds::MenuClick()();
    Button::OnPointerClick(event);
}
