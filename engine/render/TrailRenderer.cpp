#include "engine/render/TrailRenderer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Closer points than this are one point: a zero-length stretch has no direction to widen along.
constexpr float SAME_POINT = 1e-3f;

bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

void TrailRenderer::Simulate(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    for (TrailPoint& point : points) point.ageSeconds += seconds;
    // Points age together and are laid in order, so the expired ones are always the oldest.
    const auto firstLive = std::find_if(points.begin(), points.end(),
                                        [this](const TrailPoint& p) { return p.ageSeconds < lifetimeSeconds; });
    points.erase(points.begin(), firstLive);

    if (!isEmitting) return;
    const Vec2 here = GetTransform().Position().XY();
    if (!IsFinite(here)) return;
    const float step = std::max(minVertexDistance, SAME_POINT);
    if (points.empty() || (here - points.back().position).Length() >= step) points.push_back({here, 0});
    const size_t limit = std::max<size_t>(maxPoints, 1);
    if (points.size() > limit) points.erase(points.begin(), points.end() - static_cast<std::ptrdiff_t>(limit));
}

void TrailRenderer::CollectRibbon() {
    ribbon.clear();
    if (isEmitting) {
        const Vec2 here = GetTransform().Position().XY();
        if (IsFinite(here)) ribbon.push_back({here, 0});
    }
    for (size_t i = points.size(); i-- > 0;) {
        const TrailPoint& point = points[i];
        if (!ribbon.empty() && (point.position - ribbon.back().position).Length() < SAME_POINT) continue;
        const float life = lifetimeSeconds > 0 ? Math::Clamp01(point.ageSeconds / lifetimeSeconds) : 1.f;
        ribbon.push_back({point.position, life});
    }
}

void TrailRenderer::BuildStrip(const CameraView& view) {
    CollectRibbon();
    stripVertices.clear();
    stripIndices.clear();
    const size_t count = ribbon.size();
    if (count < 2) return;
    const Vec2 uvMin = sprite.IsValid() ? sprite.UvMin() : Vec2{0, 0};
    const Vec2 uvMax = sprite.IsValid() ? sprite.UvMax() : Vec2{1, 1};
    Vec2 normal{0, 1};
    for (size_t i = 0; i < count; ++i) {
        const RibbonPoint& point = ribbon[i];
        // Along the motion at this point: from the next-older point towards the next-newer one,
        // so a bend is widened along its bisector and the two sides never cross at a joint.
        const Vec2 along = ribbon[i > 0 ? i - 1 : i].position - ribbon[i + 1 < count ? i + 1 : i].position;
        // A point where the ribbon doubles straight back keeps the last direction.
        if (const float length = along.Length(); length > SAME_POINT) normal = Vec2{-along.y, along.x} / length;
        const float half = Math::Lerp(startWidth, endWidth, point.life) * 0.5f;
        const Color color = Math::Lerp(startColor, endColor, point.life);
        const float u = Math::Lerp(uvMin.x, uvMax.x, point.life);
        stripVertices.push_back({view.ToScreen(point.position + normal * half), {u, uvMin.y}, color});
        stripVertices.push_back({view.ToScreen(point.position - normal * half), {u, uvMax.y}, color});
        if (i == 0) continue;
        const int left = static_cast<int>(2 * (i - 1));
        for (int corner : {left, left + 1, left + 2, left + 1, left + 3, left + 2}) stripIndices.push_back(corner);
    }
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // A pooled or re-shown trail starts afresh, not from where it was last seen.
    Clear();
}

void TrailRenderer::LateUpdate() {
    // After everything has moved this frame, so the ribbon meets the object where it is drawn.
    const Time& time = GetTime();
    Simulate(usesUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
}

void TrailRenderer::Draw(const CameraView& view, Graphics& graphics) {
    BuildStrip(view);
    if (stripIndices.empty()) return;
    graphics.DrawTriangles(sprite.IsValid() ? sprite.texture.get() : nullptr, TextureVariant::Plain, stripVertices,
                           stripIndices);
}
