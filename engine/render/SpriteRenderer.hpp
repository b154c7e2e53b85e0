#pragma once

#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"

// Draws a sprite at its object, turned and scaled with it. `color` is a flash overlay: alpha 0
// draws the plain sprite, higher alpha mixes the colour in (a second pass of the white silhouette).
class SpriteRenderer : public Renderer {
public:
    Sprite sprite;
    Color color = Color::Clear();
    // The pre-computed greyscale variant instead of the picture.
    bool isGrey = false;
    bool flipX = false;
    bool flipY = false;
    // Multiplies the sprite's alpha (fading puffs and icons).
    float opacity = 1;

    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite shown) : sprite(std::move(shown)) {}

    // Half the drawn size in world units, with the object's scale.
    [[nodiscard]] Vec2 Extents() const;
    // The four corners in world units: top-left, top-right, bottom-right, bottom-left.
    [[nodiscard]] std::array<Vec2, 4> WorldCorners() const;
    void Draw(const CameraView& view, Graphics& graphics) override;
};
