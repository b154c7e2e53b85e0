#pragma once

#include "engine/physics/Collider.hpp"

// A circle: pickups and the bike's pickup sensor.
class CircleCollider : public Collider {
public:
    CircleCollider() = default;
    explicit CircleCollider(float localRadius);

    [[nodiscard]] float Radius() const { return radius; }
    void SetRadius(float localRadius);

    void AppendShapes(std::vector<ColliderShape>& out) const override;

private:
    float radius = 50;
};
