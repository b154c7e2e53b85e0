#pragma once

#include "engine/core/Component.hpp"
#include "engine/render/TextRasterizer.hpp"

#include <string>

class Graphics;
class Canvas;

// A string drawn inside its rect transform. `fontSize` is in canvas units; the text is drawn at
// the pixel size the canvas scale gives, so it stays sharp in any window. `material` is the named
// outline style.
class Text : public Component {
public:
    std::string text;
    std::string fontName = "Comfortaa-Bold";
    float fontSize = 48;
    Color color = Color::White();
    TextMaterial material;
    HorizontalAlign horizontalAlign = HorizontalAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    // Breaks lines to the rect's width.
    bool wraps = false;
    bool raycastTarget = true;

    Text() = default;
    explicit Text(std::string shown) : text(std::move(shown)) {}

    void Draw(Graphics& graphics, const Canvas& canvas, float alpha);
    // The width of the string as last drawn, in canvas units; 0 before it is first drawn.
    [[nodiscard]] float DrawnWidth() const { return drawnWidth; }

private:
    TextCacheEntry cache;
    float drawnWidth = 0;
};
