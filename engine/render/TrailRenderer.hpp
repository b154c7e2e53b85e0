#pragma once

#include "engine/render/Graphics.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"

#include <cstddef>
#include <span>
#include <vector>

// One point a trail has laid, in world units.
struct TrailPoint {
    Vec2 position{};
    float ageSeconds = 0;
};

// A ribbon left behind by its object. A point is laid whenever the object has moved
// `minVertexDistance` from the last one and dropped once it is `lifetimeSeconds` old; the ribbon
// runs from the object back through the points as one triangle strip. Width, colour and the
// texture's length coordinate all follow a point's age (start values at the object, end values
// at points about to expire), so the tail thins and fades smoothly instead of stepping as points
// drop. Points stay in world space: the ribbon stays where it was laid, like a vapour trail.
class TrailRenderer : public Renderer {
public:
    // Optional: stretched once along the ribbon (u from the object to the tail, v across it, left
    // to right when looking along the motion), multiplied by the colour. None draws flat colour.
    Sprite sprite;
    float lifetimeSeconds = 0.5f;
    float minVertexDistance = 10;
    // Full widths in world units.
    float startWidth = 20;
    float endWidth = 0;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    // A point beyond this drops the oldest, so a very long or very slow trail stays bounded.
    size_t maxPoints = 256;
    // Off: no new points and the ribbon no longer reaches the object; the laid part fades out.
    bool isEmitting = true;
    bool usesUnscaledTime = false;

    // Drops every point (after a teleport, so the ribbon does not stretch across the jump).
    void Clear() { points.clear(); }
    // Ages the points by `seconds`, drops the expired ones and lays one at the object if it has
    // moved far enough. Runs every late update.
    void Simulate(float seconds);
    // Oldest first.
    [[nodiscard]] std::span<const TrailPoint> Points() const { return points; }

    // Builds the strip as `view` shows it: two vertices per ribbon point, object first (left
    // then right), two triangles per stretch between points. Empty with fewer than two points.
    void BuildStrip(const CameraView& view);
    [[nodiscard]] std::span<const Vertex> StripVertices() const { return stripVertices; }
    [[nodiscard]] std::span<const int> StripIndices() const { return stripIndices; }

    void OnEnable() override;
    void LateUpdate() override;
    void Draw(const CameraView& view, Graphics& graphics) override;

private:
    // Where the ribbon runs this frame, object first, with each point's age fraction 0..1.
    struct RibbonPoint {
        Vec2 position;
        float life;
    };
    void CollectRibbon();

    std::vector<TrailPoint> points;
    // Kept between frames so a warm trail draws without allocating.
    std::vector<RibbonPoint> ribbon;
    std::vector<Vertex> stripVertices;
    std::vector<int> stripIndices;
};
