#pragma once

#include "engine/core/Math.hpp"
#include "engine/physics/Collider.hpp"

// An axis-aligned box in its object's space (it turns with the object).
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec2 localSize);

    [[nodiscard]] Vec2 Size() const { return size; }
    void SetSize(Vec2 localSize);

    void AppendShapes(std::vector<ColliderShape>& out) const override;

private:
    Vec2 size{100, 100};
};
