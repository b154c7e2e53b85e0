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

TextStyle Text::DrawnStyle(const Canvas& canvas) {
    TextStyle style = StyleOn(canvas);
    const auto* rect = Object().GetComponent<RectTransform>();
    if (!rect || text.empty()) return style;
    const float scale = canvas.ScaleFactor();
    const int wanted = std::max(style.pixelSize, static_cast<int>(std::lround(fontSize * canvas.textScale * scale)));
    const UIRect room = rect->LocalRect();
    style.pixelSize = FittedSize(style, wanted, room.width * scale, room.height * scale);
    return style;
}

// A line wider than its rect, or wrapped lines taller than it, shrink until they fit (to half
// their size at most): a long translation stays in its box. Larger text only takes room the rect
// has, its width and its height (for one line, the height its glyphs reach), so it never runs
// into its neighbours.
int Text::FittedSize(const TextStyle& plain, int wanted, float roomWidth, float roomHeight) {
    // A fading text keeps its fit: the fill's alpha is applied when drawn.
    TextStyle opaque = plain;
    opaque.color.a = 1;
    if (fit.pixelSize > 0 && fit.text == text && fit.plain == opaque && fit.wanted == wanted &&
        fit.roomWidth == roomWidth && fit.roomHeight == roomHeight) {
        return fit.pixelSize;
    }
    struct Tried {
        int pixelSize;
        Vec2 size;
    };
    const auto measure = [&](int pixelSize) {
        TextStyle tried = plain;
        tried.pixelSize = pixelSize;
        const auto [width, height] = TextRasterizer::Measure(text, tried);
        return Tried{pixelSize, {static_cast<float>(width), static_cast<float>(height)}};
    };
    // Half a pixel of slack for rounding; the raster's outline and shadow count as the text's own.
    // One line is inside when its ink is: its line may reach past a low rect with empty margins.
    const bool isOneLine = !wraps && text.find('\n') == std::string::npos;
    // Grown, a line keeps a margin at the ends of its rect, which is often its button's or flag's own.
    const auto isInside = [&](const Tried& tried) {
        if (tried.size.x > roomWidth * GROWN_WIDTH_SHARE + 0.5f) return false;
        if (!isOneLine) return tried.size.y <= roomHeight + 0.5f;
        TextStyle style = plain;
        style.pixelSize = tried.pixelSize;
        const auto [inkTop, inkBottom] = TextRasterizer::InkRows(text, style);
        float lineTop = 0;
        if (verticalAlign == VerticalAlign::Middle) lineTop = (roomHeight - tried.size.y) * 0.5f;
        if (verticalAlign == VerticalAlign::Bottom) lineTop = roomHeight - tried.size.y;
        return lineTop + static_cast<float>(inkTop) >= -0.5f && lineTop + static_cast<float>(inkBottom) <= roomHeight + 0.5f;
    };
    const auto isReadable = [&](const Tried& tried) {
        return wraps ? tried.size.y <= roomHeight + 0.5f : tried.size.x <= roomWidth + 0.5f;
    };
    // The largest size in [low, high] that passes, `low` passing; sizes grow with the pixel size.
    const auto largest = [&](int low, int high, const auto& passes) {
        if (passes(measure(high))) return high;
        while (high - low > 1) {
            const int middle = (low + high) / 2;
            (passes(measure(middle)) ? low : high) = middle;
        }
        return low;
    };
    const Tried asLaidOut = measure(plain.pixelSize);
    int best = plain.pixelSize;
    if (!isReadable(asLaidOut)) {
        const int smallest = std::max(1, plain.pixelSize / 2);
        best = isReadable(measure(smallest)) ? largest(smallest, plain.pixelSize - 1, isReadable) : smallest;
    } else if (wanted > plain.pixelSize && isInside(measure(plain.pixelSize + 1))) {
        best = largest(plain.pixelSize + 1, wanted, isInside);
    }
    fit = {text, opaque, wanted, roomWidth, roomHeight, best};
    return best;
}

void Text::Prepare(const Canvas& canvas, size_t most) {
    const TextStyle style = DrawnStyle(canvas);
    cache.Prepare(preparedTexts, style, most);
    if (!text.empty()) cache.Preload(text, style);
}

void Text::Draw(Graphics& graphics, const Canvas& canvas, float alpha) {
    const auto* rect = Object().GetComponent<RectTransform>();
    if (!rect || text.empty()) return;
    const float scale = canvas.ScaleFactor();
    const TextStyle style = DrawnStyle(canvas);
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
