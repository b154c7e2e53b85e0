/*
 * Yields one circle piece centred on the offset, or none when the radius is zero, negative, NaN or
 * infinite; a new radius waits for the next sync.
 */
#include "engine/physics/CircleCollider.hpp"

#include <cmath>

CircleCollider::CircleCollider(float localRadius) : radius(localRadius) {}

void CircleCollider::SetRadius(float localRadius) {
    radius = localRadius;
    MarkShapeDirty();
}

void CircleCollider::AppendShapes(std::vector<ColliderShape>& out) const {
    if (!(radius > 0) || !std::isfinite(radius)) return;
    ColliderShape circle;
    circle.kind = ColliderShape::Kind::Circle;
    circle.from = Offset();
    circle.radius = radius;
    out.push_back(circle);
}
