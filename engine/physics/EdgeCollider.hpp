#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/physics/Collider.hpp"

// An open polyline of two-sided segments: the ground line of a track piece.
class EdgeCollider : public Collider {
public:
    EdgeCollider() = default;
    explicit EdgeCollider(std::vector<Vec2> localPoints);

    [[nodiscard]] const std::vector<Vec2>& Points() const { return points; }
    // Fewer than two points make no segment; a segment shorter than a hundredth of a unit is skipped.
    void SetPoints(std::vector<Vec2> localPoints);

    void AppendShapes(std::vector<ColliderShape>& out) const override;

private:
    std::vector<Vec2> points;
};
