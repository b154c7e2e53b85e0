/*
 * Places a sprite in the world by its pivot and draws it in one or two passes. WorldCorners builds
 * the turned rectangle, and Draw maps it to the screen. Both passes share corners and texture
 * coordinates, so the flash lines up with the picture.
 */
#include "engine/render/SpriteRenderer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Graphics.hpp"

#include <cmath>
#include <utility>

Vec2 SpriteRenderer::Extents() const {
    const Vec2 size = sprite.Size();
    const Vec3 scale = GetTransform().LossyScale();
    // Rotation is not included; abs keeps a mirroring negative scale from giving negative extents.
    return {std::abs(size.x * scale.x) * 0.5f, std::abs(size.y * scale.y) * 0.5f};
}

std::array<Vec2, 4> SpriteRenderer::WorldCorners() const {
    const Transform& transform = GetTransform();
    const Vec2 size = sprite.Size();
    // With pivot (0.5, 0) and size 100 by 40, x runs -50 to 50 and y 0 to 40.
    const Vec2 low{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y};
    const Vec2 high{low.x + size.x, low.y + size.y};
    const Vec3 scale = transform.LossyScale();
    const float degrees = transform.RotationDegrees();
    const Vec2 origin = transform.Position().XY();
    // Scaling before turning stretches along the sprite's own axes.
    auto place = [&](Vec2 local) { return origin + Math::Rotate(Vec2{local.x * scale.x, local.y * scale.y}, degrees); };
    return {place({low.x, high.y}), place({high.x, high.y}), place({high.x, low.y}), place({low.x, low.y})};
}

void SpriteRenderer::Draw(const CameraView& view, Graphics& graphics) {
    if (!sprite.IsValid() || opacity <= 0) return;
    const auto world = WorldCorners();
    std::array<Vec2, 4> screen{};
    for (size_t i = 0; i < 4; ++i) screen[i] = view.ToScreen(world[i]);
    Vec2 uvMin = sprite.UvMin();
    Vec2 uvMax = sprite.UvMax();
    // Swapping coordinates mirrors the picture while the corners stay put.
    if (flipX) std::swap(uvMin.x, uvMax.x);
    if (flipY) std::swap(uvMin.y, uvMax.y);
    graphics.DrawQuad(*sprite.texture, isGrey ? TextureVariant::Grey : TextureVariant::Plain, screen, uvMin, uvMax,
                      Color::White().WithAlpha(opacity));
    if (color.a > 0) {
        graphics.DrawQuad(*sprite.texture, TextureVariant::Silhouette, screen, uvMin, uvMax,
                          color.WithAlpha(color.a * opacity));
    }
}
