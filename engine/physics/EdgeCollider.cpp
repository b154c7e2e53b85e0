/*
 * Cuts the point list into a segment per neighbouring pair, so four well-spaced points give three
 * pieces, with the offset added to both ends.
 */
#include "engine/physics/EdgeCollider.hpp"

#include <cmath>
#include <utility>

namespace {

constexpr float MIN_SEGMENT_LENGTH = 0.01f;

}  // namespace

EdgeCollider::EdgeCollider(std::vector<Vec2> localPoints) : points(std::move(localPoints)) {}

void EdgeCollider::SetPoints(std::vector<Vec2> localPoints) {
    points = std::move(localPoints);
    MarkShapeDirty();
}

void EdgeCollider::AppendShapes(std::vector<ColliderShape>& out) const {
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec2 from = points[i - 1] + Offset();
        const Vec2 to = points[i] + Offset();
        if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y)) continue;
        // Skipping a short pair does not bridge the gap: the next segment still starts at
        // points[i], the skipped pair's end.
        if ((to - from).Length() < MIN_SEGMENT_LENGTH) continue;
        ColliderShape segment;
        segment.kind = ColliderShape::Kind::Segment;
        segment.from = from;
        segment.to = to;
        out.push_back(segment);
    }
}
