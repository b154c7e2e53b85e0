#pragma once

#include "engine/core/Component.hpp"
#include "engine/render/TextRasterizer.hpp"

#include <string>
#include <vector>

class Graphics;
class Canvas;

// A string drawn inside its rect transform. `fontSize` is in canvas units; the text is drawn at
// the pixel size the canvas scale gives, so it stays sharp in any window. `material` is the named
// outline style.
class Text : public Component {
public:
    // How much of its rect's width a text drawn larger than laid out may take.
    static constexpr float GROWN_WIDTH_SHARE = 0.9f;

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
    // Strings this text will show later, rasterised with its first draw so that showing them
    // costs no frame a raster (a place label, a praise word).
    std::vector<std::string> preparedTexts;

    Text() = default;
    explicit Text(std::string shown) : text(std::move(shown)) {}

    void Draw(Graphics& graphics, const Canvas& canvas, float alpha);
    // Rasterises (and hands the window) its string and prepared strings as `canvas` would draw
    // them, shown or not, so drawing them later costs nothing; at most `most` prepared strings
    // not rasterised yet at a call.
    void Prepare(const Canvas& canvas, size_t most = SIZE_MAX);
    // The look it is drawn in on `canvas`: at the canvas's pixel scale and, where the canvas asks
    // for larger text, as much larger as its rect has room for (never smaller than plain).
    [[nodiscard]] TextStyle DrawnStyle(const Canvas& canvas);
    // The width of the string as last drawn, in canvas units; 0 before it is first drawn.
    [[nodiscard]] float DrawnWidth() const { return drawnWidth; }

private:
    TextCacheEntry cache;
    [[nodiscard]] TextStyle StyleOn(const Canvas& canvas) const;
    // The pixel size of the larger text that fits, worked out again only when what decides it changes.
    struct Fit {
        std::string text;
        TextStyle plain;
        int wanted = 0;
        float roomWidth = 0;
        float roomHeight = 0;
        int pixelSize = 0;
    };
    Fit fit;
    [[nodiscard]] int FittedSize(const TextStyle& plain, int wanted, float roomWidth, float roomHeight);
    float drawnWidth = 0;
};
