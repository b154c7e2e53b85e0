/*
 * Converts points, directions, rotation and scale between an object's own space and the world by
 * recursing up the parent chain until an object without a parent ends it. Nothing is cached, so a
 * world read costs one step per ancestor. The setters go the other way: they turn a world value
 * into the local one that yields it under the present parent.
 */
#include "engine/core/Transform.hpp"

#include "engine/core/GameObject.hpp"

const Transform* Transform::ParentTransform() const {
    const GameObject* parent = owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // The order is scale, rotate, translate, and the inverse undoes it backwards. With scale (2,
    // 1), rotation 90 and position (5, 0), local (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
    const Vec2 scaled{local.x * localScale.x, local.y * localScale.y};
    const Vec2 turned = Math::Rotate(scaled, localRotationDegrees);
    const Vec3 inParent{localPosition.x + turned.x, localPosition.y + turned.y,
                        localPosition.z + local.z * localScale.z};
    const Transform* parent = ParentTransform();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* parent = ParentTransform();
    const Vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    const Vec2 offset = Math::Rotate(Vec2{inParent.x - localPosition.x, inParent.y - localPosition.y},
                                     -localRotationDegrees);
    // An axis scaled to zero has lost its coordinate, so it comes back as 0 instead of infinity or
    // NaN.
    auto divide = [](float value, float by) { return by != 0 ? value / by : 0.f; };
    return {divide(offset.x, localScale.x), divide(offset.y, localScale.y),
            divide(inParent.z - localPosition.z, localScale.z)};
}

Vec2 Transform::TransformDirection(Vec2 local) const { return Math::Rotate(local, RotationDegrees()); }

Vec3 Transform::Position() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* parent = ParentTransform();
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

float Transform::RotationDegrees() const {
    const Transform* parent = ParentTransform();
    return localRotationDegrees + (parent ? parent->RotationDegrees() : 0.f);
}

void Transform::SetRotationDegrees(float world) {
    const Transform* parent = ParentTransform();
    localRotationDegrees = world - (parent ? parent->RotationDegrees() : 0.f);
}

Vec3 Transform::LossyScale() const {
    const Transform* parent = ParentTransform();
    return parent ? localScale.Scaled(parent->LossyScale()) : localScale;
}
