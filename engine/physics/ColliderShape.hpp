#pragma once

#include "engine/core/Math.hpp"

// One convex piece of a collider in its object's local space, before the object's scale: an edge
// segment, a circle or a box. Colliders describe themselves as pieces; the physics scene turns
// them into the collision library's shapes.
struct ColliderShape {
    enum class Kind { Segment, Circle, Box };

    Kind kind = Kind::Segment;
    // Segment: its ends. Circle and box: `from` is the centre.
    Vec2 from{};
    Vec2 to{};
    // Circle radius.
    float radius = 0;
    // Box full size.
    Vec2 size{};
};
