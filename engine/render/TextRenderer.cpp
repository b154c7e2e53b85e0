#include "engine/render/TextRenderer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Graphics.hpp"

#include <cmath>

void TextRenderer::Draw(const CameraView& view, Graphics& graphics) {
    if (text.empty()) return;
    // Drawn at the size it appears on screen, so it stays sharp whatever the camera's zoom.
    TextStyle onScreen = style;
    const Vec3 scale = GetTransform().LossyScale();
    onScreen.pixelSize = std::max(
        1, static_cast<int>(std::lround(static_cast<float>(style.pixelSize) * view.scale * std::abs(scale.y))));
    const auto& texture = cache.Get(text, onScreen);
    if (!texture) return;
    const Vec2 size{static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    const Vec2 anchor = view.ToScreen(GetTransform().Position().XY());
    const float degrees = GetTransform().RotationDegrees();
    auto place = [&](Vec2 offset) {
        // Screen y runs down, so the turn runs the other way.
        return anchor + Math::Rotate(offset, -degrees);
    };
    const Vec2 low{-pivot.x * size.x, -(1 - pivot.y) * size.y};
    const Vec2 high = low + size;
    graphics.DrawQuad(*texture, TextureVariant::Plain,
                      {place(low), place({high.x, low.y}), place(high), place({low.x, high.y})}, {0, 0}, {1, 1},
                      Color::White().WithAlpha(style.color.a));
}
