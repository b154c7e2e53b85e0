/*
 * Rasterizes the string at the window's pixel size and draws it as one textured quad inside the
 * element's rect. Draw builds a fresh style from the public fields, asks the member cache for a
 * matching texture, then aligns that texture in screen space, where y grows downward although the
 * rect's y grows upward.
 */
#include "engine/ui/Text.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

#include <cmath>

void Text::Draw(Graphics& graphics, const Canvas& canvas, float alpha) {
    const auto* rect = Object().GetComponent<RectTransform>();
    if (!rect || text.empty()) return;
    const float scale = canvas.ScaleFactor();
    TextStyle style;
    style.fontName = fontName;
    // A font size of 48 at canvas scale 0.5 gives 24 pixels; the floor of 1 keeps a tiny window
    // from asking for size 0.
    style.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    style.color = color;
    style.material = material;
    style.align = horizontalAlign;
    const UIRect area = rect->WorldRect();
    const Vec2 worldScale = rect->WorldScale();
    // The local rect is used so that an element shrunk by its own scale keeps its line breaks.
    if (wraps) style.wrapWidth = std::max(1, static_cast<int>(std::lround(rect->LocalRect().width * scale)));
    const auto& texture = cache.Get(text, style);
    if (!texture) return;
    drawnWidth = scale > 0 ? static_cast<float>(texture->Width()) / scale : 0;

    // The text is drawn at the canvas scale; the element's own scale (a pressed button) shrinks it.
    const Vec2 size{static_cast<float>(texture->Width()) * worldScale.x,
                    static_cast<float>(texture->Height()) * worldScale.y};
    const Vec2 topLeft = canvas.CanvasToScreen({area.x, area.YMax()});
    const Vec2 bottomRight = canvas.CanvasToScreen({area.XMax(), area.y});
    float left = topLeft.x;
    // With edges at 100 and 300, a text 80 wide starts at 160. A text wider than the rect
    // overhangs both sides equally.
    if (horizontalAlign == HorizontalAlign::Center) left = (topLeft.x + bottomRight.x - size.x) * 0.5f;
    if (horizontalAlign == HorizontalAlign::Right) left = bottomRight.x - size.x;
    float top = topLeft.y;
    if (verticalAlign == VerticalAlign::Middle) top = (topLeft.y + bottomRight.y - size.y) * 0.5f;
    if (verticalAlign == VerticalAlign::Bottom) top = bottomRight.y - size.y;
    // Whole pixels keep the glyphs crisp.
    left = std::round(left);
    top = std::round(top);
    graphics.DrawQuad(
        *texture, TextureVariant::Plain,
        {Vec2{left, top}, Vec2{left + size.x, top}, Vec2{left + size.x, top + size.y}, Vec2{left, top + size.y}},
        {0, 0}, {1, 1}, Color::White().WithAlpha(color.a * alpha));
}
