/*
 * Places the shadow in two steps each frame: a ground raycast sets position, size, tilt and
 * opacity, then a grounded bike overrides position and size. Tilt and opacity come from the
 * raycast in both cases, so the order of the steps matters.
 */
#include "presentation/Shadow.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "race/BikePhysics.hpp"

void Shadow::Start() {
    spriteRenderer = Object().GetComponent<SpriteRenderer>();
}

void Shadow::Update() {
    BikePhysics* bike = ownerBike.Get();
    if (!bike) return;
    Transform& transform = GetTransform();
    const RaycastHit hit = bike->RaycastGround(maxDistance - 100, 0);
    // No ground below: the shadow keeps its last placement, size and alpha.
    if (hit) {
        // With a maxDistance of 2200, ground 550 away gives 0.75 for both size and opacity.
        const float closeness = Math::Clamp01(1 - hit.distance / maxDistance);
        transform.SetPosition({hit.point.x + offset.x, hit.point.y + offset.y, bike->GetTransform().Position().z});
        transform.localScale = Vec3{1, 1, 0} * closeness;
        // The normal of flat ground points straight up at 90 degrees, so subtracting 90 makes its
        // slope 0.
        const float slope = std::atan2(hit.normal.y, hit.normal.x) * Math::RAD_TO_DEG - 90.f;
        const float current = transform.RotationDegrees();
        // Eases towards the slope by 23% of the remaining angle per update: from 0 towards 20
        // degrees the first step is 4.6.
        transform.SetRotationDegrees(current + Math::DeltaAngleDegrees(current, slope) * 0.23f);
        if (SpriteRenderer* renderer = spriteRenderer.Get()) renderer->opacity = closeness;
    }
    if (bike->IsGrounded()) {
        const GameObject* sprite = ownerSprite.Get();
        const Vec3 base = sprite ? sprite->GetTransform().Position() : bike->GetTransform().Position();
        const float a = bike->GetAngle();
        // {-sin, cos} is the bike's own up axis, so an offset of -100 lies under the wheels: {0,
        // -100} when level, {100, 0} at a quarter turn.
        transform.SetPosition(base + Vec3{-std::sin(a) * groundedOffset.y, std::cos(a) * groundedOffset.y, 0});
        transform.localScale = {1, 1, 0};
    }
}
