#pragma once

#include "engine/render/TextMaterial.hpp"
#include "engine/render/Texture.hpp"

#include <memory>

struct SDL_Surface;
#include <string>
#include <string_view>

// Turns strings into textures with SDL_ttf. A string the chosen font cannot draw (Chinese, say) is
// drawn with the CJK fallback font instead. Fonts open on first use, so start-up pays only for
// the fonts its first screen shows.
class TextRasterizer {
public:
    static constexpr const char* FALLBACK_FONT = "wqy-microhei";

    // nullptr for an empty string; the magenta stand-in when no font can be opened.
    [[nodiscard]] static std::shared_ptr<Texture> Render(std::string_view utf8, const TextStyle& style);
    // Whether the font has a glyph for every character of the string.
    [[nodiscard]] static bool CanDraw(std::string_view fontName, std::string_view utf8);
    static void CloseFonts();

private:
    // The string's pixels, RGBA32; nullptr when it cannot be drawn, with `hasFont` false when no
    // font could be opened at all.
    static SDL_Surface* RenderSurface(std::string_view utf8, const TextStyle& style, bool& hasFont);
};

// A text's texture, drawn again only when its string or style changes.
class TextCacheEntry {
public:
    [[nodiscard]] const std::shared_ptr<Texture>& Get(std::string_view utf8, const TextStyle& style);

private:
    std::string text;
    TextStyle style;
    bool isValid = false;
    std::shared_ptr<Texture> texture;
};
