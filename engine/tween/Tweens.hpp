#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenHandle.hpp"

class GameObject;

// Tweens of a float, a vector or a colour on an object, run by its world's TweenRunner:
//     Tweens::Float(countdown, "CountdownTweenInPos", 0.f, 1.f, 0.35f, Ease::BackOut,
//                   [this](float v) { SetCountdownOffset(v); });
// A non-empty name replaces (cancels, without completion) the tween of that name running on the
// same object; an empty name never replaces anything. `onStep` gets the value at frame step 4 of
// every frame whose clock moved, starting with the first step after the tween starts (that frame's
// time already applied); the last call gets exactly `to`, then the completion callback runs. It may
// be empty, for a tween used only for its timing.
//
// The tween ends silently when the object is destroyed and runs on while it is inactive. Its
// callbacks run as long as the object lives, so a component that tweens through `this` and can be
// removed on its own cancels its tweens in OnDestroy.
namespace Tweens {

TweenHandle Float(GameObject& owner, std::string_view name, float from, float to, float durationSeconds,
                  Easing ease, std::function<void(float)> onStep);
TweenHandle Vector(GameObject& owner, std::string_view name, Vec3 from, Vec3 to, float durationSeconds,
                   Easing ease, std::function<void(Vec3)> onStep);
TweenHandle Colour(GameObject& owner, std::string_view name, Color from, Color to, float durationSeconds,
                   Easing ease, std::function<void(Color)> onStep);

// Empty names match nothing.
void Cancel(GameObject& owner, std::string_view name);
[[nodiscard]] bool IsRunning(const GameObject& owner, std::string_view name);
void CancelAll(GameObject& owner);

}  // namespace Tweens
