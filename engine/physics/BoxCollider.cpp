/*
 * Yields one box piece centred on the offset, or none when a side is zero, negative, NaN or
 * infinite, so such a collider is never hit.
 */
#include "engine/physics/BoxCollider.hpp"

#include <cmath>

BoxCollider::BoxCollider(Vec2 localSize) : size(localSize) {}

void BoxCollider::SetSize(Vec2 localSize) {
    size = localSize;
    MarkShapeDirty();
}

void BoxCollider::AppendShapes(std::vector<ColliderShape>& out) const {
    if (!(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) return;
    ColliderShape box;
    box.kind = ColliderShape::Kind::Box;
    box.from = Offset();
    box.size = size;
    out.push_back(box);
}
