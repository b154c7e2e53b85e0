#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class Collider;

// One hit of a ray cast or circle sweep, in world units. A default hit is "no hit": its collider
// is none and its distance 0. The normal faces the caster.
struct RaycastHit {
    Ref<Collider> collider;
    Vec2 point{};
    Vec2 normal{};
    float distance = 0;
    // Fraction of the cast's length at which the hit lies, 0..1.
    float fraction = 0;

    explicit operator bool() const { return !collider.GetHandle().IsNull(); }
};
