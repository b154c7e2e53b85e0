/*
 * Each physics step records the position before the move, LateUpdate shifts the direct children to
 * a blend of that and the current position, and the start of the next frame takes the shift off.
 * The applied offset is remembered, so exactly what was added is subtracted.
 */
#include "race/RenderInterpolation.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"

void RenderInterpolation::Awake() {
    GetWorld().onFixedStep.Add(*this, &RenderInterpolation::OnFixedStep);
    GetWorld().onBeginFrame.Add(*this, &RenderInterpolation::RemoveOffset);
    isSubscribed = true;
}

void RenderInterpolation::OnDestroy() {
    if (!isSubscribed) return;
    GetWorld().onFixedStep.Remove(*this, &RenderInterpolation::OnFixedStep);
    GetWorld().onBeginFrame.Remove(*this, &RenderInterpolation::RemoveOffset);
}

void RenderInterpolation::OnDisable() {
    RemoveOffset();
    // The recorded step is out of date after a pause, so the object is drawn where it stands until
    // a new step is recorded.
    hasPrevious = false;
}

void RenderInterpolation::OnFixedStep() {
    if (!IsActiveAndEnabled()) return;
    // Before this step's movement: the state the drawing blends from.
    previousStep = GetTransform().Position();
    hasPrevious = true;
}

Vec3 RenderInterpolation::DrawnPosition() const {
    const Vec3 current = GetTransform().Position();
    if (!hasPrevious) return current;
    // With an alpha of 0.25, a step from x = 100 to 140 is drawn at 110, which gives the children
    // an offset of -30.
    const Vec3 drawn = Math::Lerp(previousStep, current, Math::Clamp01(GetTime().fixedStepAlpha));
    // A jump (a respawn, a lane placement) is drawn at once, not slid across.
    if ((drawn - current).Length() > MAX_BLEND_DISTANCE) return current;
    return drawn;
}

void RenderInterpolation::LateUpdate() {
    // An offset still in place comes off first, or the new one would add to it.
    RemoveOffset();
    const Vec3 offset = DrawnPosition() - GetTransform().Position();
    GameObject& object = Object();
    for (size_t i = 0; i < object.ChildCount(); ++i) object.Child(i).GetTransform().localPosition += offset;
    appliedOffset = offset;
}

void RenderInterpolation::RemoveOffset() {
    if (appliedOffset == Vec3{}) return;
    GameObject& object = Object();
    for (size_t i = 0; i < object.ChildCount(); ++i) object.Child(i).GetTransform().localPosition -= appliedOffset;
    appliedOffset = {};
}
