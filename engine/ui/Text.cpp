#include "engine/ui/Text.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

#include <cmath>

TextStyle Text::StyleOn(const Canvas& canvas) const {
    const float scale = canvas.ScaleFactor();
    TextStyle style;
    style.fontName = fontName;
    style.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    style.color = color;
    style.material = material;
    style.align = horizontalAlign;
    const auto* rect = Object().GetComponent<RectTransform>();
    if (wraps && rect) style.wrapWidth = std::max(1, static_cast<int>(std::lround(rect->LocalRect().width * scale)));
    return style;
}

void Text::Prepare(const Canvas& canvas) {
    const TextStyle style = StyleOn(canvas);
    cache.Prepare(preparedTexts, style);
    if (!text.empty()) cache.Preload(text, style);
}

void Text::Draw(Graphics& graphics, const Canvas& canvas, float alpha) {
    const auto* rect = Object().GetComponent<RectTransform>();
    if (!rect || text.empty()) return;
    const float scale = canvas.ScaleFactor();
    const TextStyle style = StyleOn(canvas);
    const UIRect area = rect->WorldRect();
    const Vec2 worldScale = rect->WorldScale();
    cache.Prepare(preparedTexts, style);
    const TextLayout& layout = cache.Get(text, style);
    if (!layout.texture) return;
    drawnWidth = scale > 0 ? static_cast<float>(layout.width) / scale : 0;

    // The text is drawn at the canvas scale; the element's own scale (a pressed button) shrinks it.
    const Vec2 size{static_cast<float>(layout.width) * worldScale.x, static_cast<float>(layout.height) * worldScale.y};
    const Vec2 topLeft = canvas.CanvasToScreen({area.x, area.YMax()});
    const Vec2 bottomRight = canvas.CanvasToScreen({area.XMax(), area.y});
    float left = topLeft.x;
    if (horizontalAlign == HorizontalAlign::Center) left = (topLeft.x + bottomRight.x - size.x) * 0.5f;
    if (horizontalAlign == HorizontalAlign::Right) left = bottomRight.x - size.x;
    float top = topLeft.y;
    if (verticalAlign == VerticalAlign::Middle) top = (topLeft.y + bottomRight.y - size.y) * 0.5f;
    if (verticalAlign == VerticalAlign::Bottom) top = bottomRight.y - size.y;
    // Whole pixels keep the glyphs crisp.
    left = std::round(left);
    top = std::round(top);
    const Color tint = Color::White().WithAlpha(color.a * alpha);
    for (const TextLayout::Piece& piece : layout.pieces) {
        const float x0 = left + piece.x * worldScale.x;
        const float x1 = x0 + piece.width * worldScale.x;
        graphics.DrawQuad(*layout.texture, TextureVariant::Plain,
                          {Vec2{x0, top}, Vec2{x1, top}, Vec2{x1, top + size.y}, Vec2{x0, top + size.y}}, piece.uvMin,
                          piece.uvMax, tint);
    }
}
