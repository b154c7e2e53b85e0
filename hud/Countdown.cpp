/*
 * Shows a list of images in turn and calls a delegate when the race may start. OnEnable starts the
 * Run sequence once; Run has TweenIn bring in each image, waits, fades it out and picks the moment
 * for SignalOver. The delegate must be set before that moment, since the signal is not repeated.
 */
#include "hud/Countdown.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "race/RaceSounds.hpp"

void Countdown::OnEnable() {
    if (!img) img = Object().GetComponent<Image>();
    if (hasRun) return;
    hasRun = true;
    StartSequence(Run());
}

void Countdown::SignalOver() {
    if (onCountdownOver) onCountdownOver();
}

Sequence Countdown::Run() {
    if (skipCountdown || sprites.empty()) {
        // The wait keeps the signal and the deactivation out of the OnEnable call that starts this
        // sequence.
        co_await WaitEndOfFrame();
        SignalOver();
        Object().SetActive(false);
        co_return;
    }
    RaceSounds::Current().OnPreraceMusic();
    RaceSounds::Current().OnCountDown();
    const size_t count = sprites.size();
    // Each pass lasts 0.75 + 0.25 = 1 second; with four images the signal comes at the end of pass
    // k = 2.
    for (size_t k = 0; k < count; ++k) {
        TweenIn(k);
        co_await WaitSeconds(SHOW_SECONDS);
        Ref<Image> image = img;
        Tweens::Colour(Object(), "CountdownTweenOutAlpha", Color::White(), Color::White().WithAlpha(0),
                       FADE_OUT_SECONDS, Ease::Linear, [image](Color c) { if (image) image->color = c; });
        co_await WaitSeconds(GAP_SECONDS);
        // The race starts as the go image comes up; a single image starts it when it has shown.
        if (k + 2 == count || count == 1) SignalOver();
    }
    co_await WaitSeconds(GO_HOLD_SECONDS);
    Object().SetActive(false);
}

void Countdown::TweenIn(size_t index) {
    Image* image = img.Get();
    if (image) image->sprite = sprites[index];
    GameObject& object = Object();
    Ref<GameObject> self(object);
    Ref<RectTransform> rect = object.GetComponent<RectTransform>();
    // Depth scale stays 1: only the picture's plane shrinks.
    constexpr Vec3 resting{RESTING_SCALE, RESTING_SCALE, 1};
    // With four images, indexes 0 to 2 drop from 300 above at the small scale; index 3 stays in
    // place and shrinks from 1 to 0.35.
    if (index + 1 < sprites.size()) {
        object.GetTransform().localScale = resting;
        Tweens::Vector(object, "CountdownTweenInPos", {0, DROP_HEIGHT, 0}, {0, 0, 0}, DROP_SECONDS, Ease::QuadOut,
                       [rect](Vec3 v) { if (rect) rect->anchoredPosition = v.XY(); });
    } else {
        if (RectTransform* placed = rect.Get()) placed->anchoredPosition = {0, 0};
        Tweens::Vector(object, "CountdownTweenInScale", {1, 1, 1}, resting, GO_LAND_SECONDS, Ease::QuadIn,
                       [self](Vec3 v) { if (self) self->GetTransform().localScale = v; });
    }
    Ref<Image> shown = img;
    Tweens::Colour(object, "CountdownTweenInAlpha", Color::White().WithAlpha(0), Color::White(), DROP_SECONDS,
                   Ease::QuadIn, [shown](Color c) { if (shown) shown->color = c; });
}
