/*
 * Plays a panel's fades and scalings as linear tweens and writes each step to the object. Fade and
 * Scale start the tween and call the completion callback if there is one; the In and Out methods
 * choose the end values. FadeIn and ScaleIn remember colour and scale at first use, so later calls
 * return to them however the object was left.
 */
#include "base/UITransitions.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "base/ScreenSounds.hpp"

float UITransitions::BackOut(float p, float s) {
    const float q = p - 1;
    // With s 0.45, p 0.5 gives 0.931 and p 0.8 gives 1.0064. ScaleOut runs p from 1 to 0, so the
    // panel swells slightly before it shrinks.
    return q * q * ((s + 1) * q + s) + 1;
}

void UITransitions::OnEnable() {
    if (fadeOnEnable) FadeIn();
    if (scaleOnEnable) ScaleIn();
}

void UITransitions::ApplyColour(Color color) const {
    if (auto* image = Object().GetComponent<Image>()) image->color = color;
    if (auto* group = Object().GetComponent<CanvasGroup>()) group->alpha = color.a;
}

// The tweens carry no name: a second call while one runs adds a second tween on the object.
void UITransitions::Fade(Color from, Color to, std::function<void()> onComplete) {
    Ref<UITransitions> self = this;
    Tweens::Colour(Object(), "", from, to, FADE_SECONDS, Ease::Linear,
                   [self](Color color) {
                       if (self) self->ApplyColour(color);
                   })
        .Unscaled()
        .OnComplete([done = std::move(onComplete)] {
            if (done) done();
        });
}

void UITransitions::FadeIn(std::function<void()> onComplete) {
    if (initialColor == Color::Clear()) {
        const auto* image = Object().GetComponent<Image>();
        initialColor = image ? image->color : Color::White();
    }
    Fade(initialColor.WithAlpha(0), initialColor, std::move(onComplete));
}

void UITransitions::FadeOut(std::function<void()> onComplete) {
    const auto* image = Object().GetComponent<Image>();
    const Color start = image ? image->color : Color::White();
    Fade(start, start.WithAlpha(0), std::move(onComplete));
}

void UITransitions::Scale(float fromP, float toP, float seconds, Vec3 baseScale, std::function<void()> onComplete) {
    Ref<GameObject> object = Object();
    Tweens::Float(Object(), "", fromP, toP, seconds, Ease::Linear,
                  [object, baseScale](float p) {
                      if (object) object->GetTransform().localScale = baseScale * BackOut(p, SCALE_OVERSHOOT);
                  })
        .Unscaled()
        .OnComplete([done = std::move(onComplete)] {
            if (done) done();
        });
}

void UITransitions::ScaleIn(std::function<void()> onComplete) {
    // Taken once: after a ScaleOut the local scale is zero, and reading it again would scale in to
    // nothing.
    if (initialScale == Vec3{0, 0, 0}) initialScale = GetTransform().localScale;
    ScreenSounds::PanelIn()();
    Scale(0, 1, SCALE_IN_SECONDS, initialScale, std::move(onComplete));
}

void UITransitions::ScaleOut(std::function<void()> onComplete) {
    ScreenSounds::PanelOut()();
    // The curve is 1 at p = 1, so the shrink starts from the scale the object has now.
    Scale(1, 0, SCALE_OUT_SECONDS, GetTransform().localScale, std::move(onComplete));
}
