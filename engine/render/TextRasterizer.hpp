#pragma once

#include "engine/render/TextMaterial.hpp"
#include "engine/render/Texture.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct SDL_Surface;

// Turns strings into textures with SDL_ttf. A string the chosen font cannot draw (Chinese, say) is
// drawn with the CJK fallback font instead. Fonts open on first use, so start-up pays only for
// the fonts its first screen shows.
class TextRasterizer {
public:
    static constexpr const char* FALLBACK_FONT = "wqy-microhei";

    // nullptr for an empty string; the magenta stand-in when no font can be opened.
    [[nodiscard]] static std::shared_ptr<Texture> Render(std::string_view utf8, const TextStyle& style);
    // The size in pixels the string takes drawn in `style`, as its layout would be; {0, 0} when it
    // cannot be drawn. The raster is kept a while for the text that draws it; counts are measured on
    // their glyph strip, so a changing count costs no raster.
    [[nodiscard]] static std::pair<int, int> Measure(std::string_view utf8, const TextStyle& style);
    // The rows of a one-line string's raster that hold ink, [first, last): where its glyphs, with
    // their outline, raised edge and shadow, reach inside the line's height.
    [[nodiscard]] static std::pair<int, int> InkRows(std::string_view utf8, const TextStyle& style);
    // Whether the font has a glyph for every character of the string.
    [[nodiscard]] static bool CanDraw(std::string_view fontName, std::string_view utf8);
    static void CloseFonts();

    // Times a string or a glyph strip has been rasterised since the program started.
    [[nodiscard]] static uint64_t RasterCount();

    // Which layers of the look a raster holds: the whole look, or (for strings put together glyph
    // by glyph) what lies under the fill (shadow, raised edge, outline) or the fill alone, each at
    // the place it has in the whole look, so that every glyph's under layer goes down before any fill.
    enum class Layers : uint8_t { All, Under, Fill };
    // The string's pixels, RGBA32; nullptr when it cannot be drawn, with `hasFont` false when no
    // font could be opened at all.
    static SDL_Surface* RenderSurface(std::string_view utf8, const TextStyle& style, bool& hasFont,
                                      Layers layers = Layers::All);
};

// How a string is drawn: pieces of one texture placed along the line, in screen pixels from the
// top-left of the whole text. A string whose characters change from frame to frame (a count, a
// time) is put together from a strip of its style's glyphs, so a new value needs no new texture.
struct TextLayout {
    struct Piece {
        float x = 0;
        float width = 0;
        Vec2 uvMin{0, 0};
        Vec2 uvMax{1, 1};
    };
    std::shared_ptr<Texture> texture;
    int width = 0;
    int height = 0;
    std::vector<Piece> pieces;
};

// A text's layout, worked out again only when its string or look changes. The textures are shared
// by every text in the program: the same string in the same look is rasterised once. Fill alpha is
// applied when drawing, so a fading text is never rasterised again.
class TextCacheEntry {
public:
    [[nodiscard]] const TextLayout& Get(std::string_view utf8, const TextStyle& style);
    // Rasterises these strings in `style` now and keeps them while this entry lives, so a text
    // that will show them later (a place, a praise word) shows them without rasterising mid-race.
    // At most `most` strings not prepared yet are rasterised by this call (an outlined string costs
    // a few milliseconds, so preparation can take them a frame at a time).
    void Prepare(const std::vector<std::string>& strings, const TextStyle& style, size_t most = SIZE_MAX);
    // Lays out the string now and hands its texture to the window, if one is open.
    void Preload(std::string_view utf8, const TextStyle& style);

private:
    std::string text;
    TextStyle style;
    bool isValid = false;
    TextLayout layout;
    std::vector<std::shared_ptr<Texture>> prepared;
    // How many of the strings were tried in `preparedStyle`.
    size_t preparedCount = 0;
    TextStyle preparedStyle;
};
