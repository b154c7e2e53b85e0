/*
 * Adapts typed tweens to a runner that only knows eased progress. Each typed function goes through
 * StartBlend, which wraps the caller's callback in a step that blends the two end values and hands
 * that step to the runner of the owner's world. The ends live inside the step, so they are fixed
 * once the tween starts. Cancelling and querying go straight to the same runner.
 */
#include "engine/tween/Tweens.hpp"

#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/TweenRunner.hpp"

namespace {

// Written so that t = 1 gives exactly `to` and t = 0 exactly `from`, which `a + (b - a) * t` does not
// promise in floats.
float Blend(float from, float to, float t) { return from * (1 - t) + to * t; }
Vec3 Blend(Vec3 from, Vec3 to, float t) {
    return {Blend(from.x, to.x, t), Blend(from.y, to.y, t), Blend(from.z, to.z, t)};
}
// Alpha is blended like the other channels and nothing is clamped: with a back curve at t = 1.1, a
// channel going from 0 to 1 reads 1.1.
Color Blend(Color from, Color to, float t) {
    return {Blend(from.r, to.r, t), Blend(from.g, to.g, t), Blend(from.b, to.b, t), Blend(from.a, to.a, t)};
}

// Value is deduced from the callback as well, so it must arrive as a std::function; a bare lambda
// would not compile here.
template <class Value>
TweenHandle StartBlend(GameObject& owner, std::string_view name, Value from, Value to, float durationSeconds,
                       Easing ease, std::function<void(Value)> onStep) {
    TweenRunner::StepFunction step;
    // An empty callback leaves the step empty, which the runner skips. Wrapped, it would throw on
    // the first step and end the tween.
    if (onStep) {
        step = [from, to, onStep = std::move(onStep)](float eased) { onStep(Blend(from, to, eased)); };
    }
    return owner.GetWorld().Tweens().Start(owner, name, durationSeconds, ease, std::move(step));
}

}  // namespace

namespace Tweens {

TweenHandle Float(GameObject& owner, std::string_view name, float from, float to, float durationSeconds,
                  Easing ease, std::function<void(float)> onStep) {
    return StartBlend(owner, name, from, to, durationSeconds, ease, std::move(onStep));
}

TweenHandle Vector(GameObject& owner, std::string_view name, Vec3 from, Vec3 to, float durationSeconds,
                   Easing ease, std::function<void(Vec3)> onStep) {
    return StartBlend(owner, name, from, to, durationSeconds, ease, std::move(onStep));
}

TweenHandle Colour(GameObject& owner, std::string_view name, Color from, Color to, float durationSeconds,
                   Easing ease, std::function<void(Color)> onStep) {
    return StartBlend(owner, name, from, to, durationSeconds, ease, std::move(onStep));
}

void Cancel(GameObject& owner, std::string_view name) { owner.GetWorld().Tweens().Cancel(owner, name); }

bool IsRunning(const GameObject& owner, std::string_view name) {
    return owner.GetWorld().Tweens().IsRunning(owner, name);
}

void CancelAll(GameObject& owner) { owner.GetWorld().Tweens().CancelAll(owner); }

}  // namespace Tweens
