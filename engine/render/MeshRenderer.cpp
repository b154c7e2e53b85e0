/*
 * Turns coloured vertices into screen triangles: each draw takes them from object through world to
 * screen space in a reused buffer, checks the indices, and hands both to the graphics untextured,
 * while an empty mesh draws nothing.
 */
#include "engine/render/MeshRenderer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Graphics.hpp"

void MeshRenderer::SetVerticalGradient(Vec2 size, Color top, Color bottom) {
    const Vec2 half = size * 0.5f;
    vertices = {
        {{-half.x, half.y}, top}, {{half.x, half.y}, top}, {{half.x, -half.y}, bottom}, {{-half.x, -half.y}, bottom}};
    // Both triangles share the diagonal from top-left (0) to bottom-right (2).
    indices = {0, 1, 2, 0, 2, 3};
}

void MeshRenderer::Draw(const CameraView& view, Graphics& graphics) {
    if (vertices.empty() || indices.empty()) return;
    const Transform& transform = GetTransform();
    scratch.clear();
    for (const ColoredVertex& vertex : vertices) {
        const Vec3 world = transform.TransformPoint(Vec3{vertex.position});
        scratch.push_back({view.ToScreen(world.XY()), {}, vertex.color});
    }
    // Indices that point past the vertices would read garbage; such a mesh is skipped whole.
    for (int index : indices) {
        if (index < 0 || static_cast<size_t>(index) >= scratch.size()) return;
    }
    graphics.DrawTriangles(nullptr, TextureVariant::Plain, scratch, indices);
}
