#pragma once

#include "engine/render/Graphics.hpp"
#include "engine/render/Renderer.hpp"

#include <vector>

// A vertex in an object's own space with its colour; colours blend across each triangle.
struct ColoredVertex {
    Vec2 position;
    Color color;
};

// Triangles with a colour per corner, drawn at the object (skies, gradients, simple shapes).
class MeshRenderer : public Renderer {
public:
    std::vector<ColoredVertex> vertices;
    // Three per triangle, into `vertices`.
    std::vector<int> indices;

    // A rectangle `size` large centred on the object, `top` colour above fading to `bottom` below.
    void SetVerticalGradient(Vec2 size, Color top, Color bottom);
    void Draw(const CameraView& view, Graphics& graphics) override;

private:
    std::vector<Vertex> scratch;
};
