#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Texture.hpp"

#include <memory>
#include <string_view>

// A region of a texture with a pivot: what a sprite renderer or an interface image shows.
struct Sprite {
    std::shared_ptr<Texture> texture;
    // In texture pixels, y down; an empty region means the whole texture.
    PixelRect region{};
    // The point the sprite is placed and turned by, 0..1 across the region from its bottom-left.
    Vec2 pivot{0.5f, 0.5f};
    // Texture pixels per world unit.
    float pixelsPerUnit = 1;

    // The whole of an art file; missing art gives the magenta stand-in.
    [[nodiscard]] static Sprite Load(std::string_view artName, Vec2 pivot = {0.5f, 0.5f});

    [[nodiscard]] bool IsValid() const { return texture != nullptr; }
    [[nodiscard]] PixelRect Region() const;
    // Size in world units.
    [[nodiscard]] Vec2 Size() const;
    [[nodiscard]] Vec2 UvMin() const;
    [[nodiscard]] Vec2 UvMax() const;
};
