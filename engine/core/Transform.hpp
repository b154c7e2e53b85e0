#pragma once

#include "engine/core/Math.hpp"

class GameObject;

// Position, rotation about the screen axis and scale of an object, relative to its parent.
// Rotation is in degrees, counter-clockwise positive. World values are computed on demand from
// the parent chain, so moving a parent moves its children with no bookkeeping.
class Transform {
public:
    explicit Transform(GameObject& ownerObject) : owner(ownerObject) {}

    Vec3 localPosition{};
    float localRotationDegrees = 0;
    Vec3 localScale{1, 1, 1};

    [[nodiscard]] Vec3 Position() const;
    void SetPosition(Vec3 world);
    [[nodiscard]] float RotationDegrees() const;
    void SetRotationDegrees(float world);
    // Product of the scales up the chain; exact when no parent is rotated against a non-uniform scale.
    [[nodiscard]] Vec3 LossyScale() const;

    // A point in this object's space, seen in the world; and back.
    [[nodiscard]] Vec3 TransformPoint(Vec3 local) const;
    [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const;
    // A direction (no translation, no scale) rotated into the world.
    [[nodiscard]] Vec2 TransformDirection(Vec2 local) const;

    void Translate(Vec3 delta) { localPosition += delta; }

    [[nodiscard]] GameObject& Owner() const { return owner; }

private:
    [[nodiscard]] const Transform* ParentTransform() const;
    GameObject& owner;
};
