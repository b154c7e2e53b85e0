/*
 * Draws a string with SDL_ttf as up to four stacked layers (shadow, depth, outline, fill) on one
 * surface and wraps that in a Texture. Render gets the pixels from RenderSurface, which picks a
 * font through CanDraw and OpenFont, and leaves the texture a callback that can draw them again.
 * Open fonts sit in one shared map, so outline and alignment must be set on the font before each
 * drawing. TextCacheEntry calls Render when its string or style has changed.
 */
#include "engine/render/TextRasterizer.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/AssetFolders.hpp"
#include "engine/render/internal/TextureImpl.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

// TextCacheEntry::Get relies on this to notice a change: a field that affects the drawing but is
// not compared here would leave the old texture in use.
bool TextStyle::operator==(const TextStyle& other) const {
    const TextMaterial& a = material;
    const TextMaterial& b = other.material;
    return fontName == other.fontName && pixelSize == other.pixelSize && color == other.color &&
           wrapWidth == other.wrapWidth && align == other.align && a.name == b.name &&
           a.outlineColor == b.outlineColor && a.outlineWidth == b.outlineWidth && a.depth == b.depth &&
           a.depthColor == b.depthColor && a.shadowOffset == b.shadowOffset && a.shadowColor == b.shadowColor;
}

namespace {

// Fonts by file and size, closed when the program ends.
struct FontCache {
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    // Fonts must be closed before SDL_ttf quits. CloseFonts empties the map, so a font closed
    // there is not closed twice.
    ~FontCache() {
        for (auto& [key, font] : fonts) {
            if (font) TTF_CloseFont(font);
        }
        if (TTF_WasInit()) TTF_Quit();
    }
};

std::map<std::pair<std::string, int>, TTF_Font*>& OpenFonts() {
    static FontCache cache;
    return cache.fonts;
}

// Opens a font on its first request and keeps it. A failure is kept as null too, so a missing font
// is not searched for again with each string; CloseFonts clears such entries.
TTF_Font* OpenFont(std::string_view name, int pixelSize) {
    auto key = std::make_pair(std::string(name), pixelSize);
    auto& fonts = OpenFonts();
    if (auto found = fonts.find(key); found != fonts.end()) return found->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error("The text engine could not start: {}", TTF_GetError());
        return fonts[key] = nullptr;
    }
    TTF_Font* font = nullptr;
    std::filesystem::path path;
    // When none of the three exists, path keeps the .otf candidate, which is then the one the log
    // names.
    for (const char* extension : {".ttf", ".ttc", ".otf"}) {
        path = AssetFolders::FindFont(std::string(name) + extension);
        if (std::filesystem::exists(path)) break;
    }
    font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        static std::set<std::string, std::less<>> reported;
        if (reported.insert(std::string(name)).second) {
            Log::Error("Font '{}' is missing or unreadable ({}): {}", name, path.string(), TTF_GetError());
        }
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    return fonts[key] = font;
}

// Decodes one UTF-8 code point and advances; malformed bytes read as U+FFFD.
uint32_t NextCodePoint(std::string_view text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    // The lead byte tells how many bytes follow, and the mask drops its length bits. For 0xE4 0xB8
    // 0xAD, two follow and 0xE4 & 0x0F is 4, so the result is (4 << 12) | (0x38 << 6) | 0x2D =
    // 0x4E2D.
    int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    uint32_t point = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (; extra > 0; --extra) {
        if (at >= text.size()) return 0xFFFD;
        point = (point << 6) | (static_cast<unsigned char>(text[at++]) & 0x3Fu);
    }
    return point;
}

// Alpha stays 255 because Blit applies a layer's opacity later; using it here too would count it
// twice.
SDL_Color ToSdl(Color color) {
    auto byte = [](float c) { return static_cast<Uint8>(std::lround(std::clamp(c, 0.f, 1.f) * 255.f)); };
    return {byte(color.r), byte(color.g), byte(color.b), 255};
}

// Returns a new RGBA32 surface that the caller frees, or null. The outline goes back to 0 because
// the font is shared, and a wrap width of 0 breaks at newlines alone.
SDL_Surface* RenderRun(TTF_Font* font, const std::string& text, Color color, int wrapWidth, int outline) {
    TTF_SetFontOutline(font, outline);
    SDL_Surface* rendered =
        wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), ToSdl(color), static_cast<Uint32>(wrapWidth))
                      : TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), ToSdl(color), 0);
    TTF_SetFontOutline(font, 0);
    if (!rendered) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    return converted;
}

void Blit(SDL_Surface* from, SDL_Surface* onto, int x, int y, float alpha, bool isFirst) {
    // The first layer is copied as it is: blending it onto the clear canvas would mix its soft
    // edges with black and darken them.
    SDL_SetSurfaceBlendMode(from, isFirst ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(from, static_cast<Uint8>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255.f)));
    SDL_Rect target{x, y, from->w, from->h};
    SDL_BlitSurface(from, nullptr, onto, &target);
}

}  // namespace

bool TextRasterizer::CanDraw(std::string_view fontName, std::string_view utf8) {
    // Which glyphs a font has does not depend on the size asked for, so one fixed size serves all
    // checks.
    TTF_Font* font = OpenFont(fontName, 16);
    if (!font) return false;
    for (size_t at = 0; at < utf8.size();) {
        const uint32_t point = NextCodePoint(utf8, at);
        if (point == '\n' || point == '\r') continue;
        if (!TTF_GlyphIsProvided32(font, point)) return false;
    }
    return true;
}

std::shared_ptr<Texture> TextRasterizer::Render(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty()) return nullptr;
    bool hasFont = true;
    SDL_Surface* canvas = RenderSurface(utf8, style, hasFont);
    if (!hasFont) return Texture::StandIn();
    if (!canvas) return nullptr;
    std::string text(utf8);
    std::shared_ptr<Texture> texture = MakeTextureFromSurface("text: " + text.substr(0, 32), canvas);
    // Its pixels go once they are uploaded, like art's, and are drawn again should a variant want them.
    texture->GetImpl().remake = [text = std::move(text), style] {
        bool isFontThere = true;
        return RenderSurface(text, style, isFontThere);
    };
    return texture;
}

SDL_Surface* TextRasterizer::RenderSurface(std::string_view utf8, const TextStyle& style, bool& hasFont) {
    const int size = std::max(style.pixelSize, 1);
    std::string fontName = style.fontName;
    // The fallback takes over the whole string, and only if it covers all of it. When neither font
    // does, the chosen one stays, provided it opens.
    if (!CanDraw(fontName, utf8) && CanDraw(FALLBACK_FONT, utf8)) fontName = FALLBACK_FONT;
    TTF_Font* font = OpenFont(fontName, size);
    if (!font) font = OpenFont(FALLBACK_FONT, size);
    hasFont = font != nullptr;
    if (!font) return nullptr;

    const std::string text(utf8);
    const TextMaterial& material = style.material;
    // Material sizes are fractions of the font size, so effects grow with the text: an
    // outlineWidth of 0.05 at size 40 gives 2 pixels.
    const int outline = static_cast<int>(std::lround(material.outlineWidth * static_cast<float>(size)));
    const int depth = static_cast<int>(std::lround(material.depth * static_cast<float>(size)));
    const int shadowX = static_cast<int>(std::lround(material.shadowOffset.x * static_cast<float>(size)));
    const int shadowY = static_cast<int>(std::lround(material.shadowOffset.y * static_cast<float>(size)));
    // The outline needs room on both sides: a width of 200 with a 4 pixel outline wraps at 192.
    // The floor is 1 because 0 would turn wrapping off.
    const int wrap = style.wrapWidth > 0 ? std::max(style.wrapWidth - 2 * outline, 1) : 0;
    TTF_SetFontWrappedAlign(font, style.align == HorizontalAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : style.align == HorizontalAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                          : TTF_WRAPPED_ALIGN_CENTER);

    SDL_Surface* fill = RenderRun(font, text, style.color, wrap, 0);
    if (!fill) return nullptr;
    // The outlined shape (or the fill itself) is what shadow and depth copy.
    SDL_Surface* shapeOutline = outline > 0 ? RenderRun(font, text, material.outlineColor, wrap, outline) : nullptr;
    const int shapeW = shapeOutline ? shapeOutline->w : fill->w;
    const int shapeH = shapeOutline ? shapeOutline->h : fill->h;
    // The canvas grows by the shadow's offset, and the origin moves when that offset is negative.
    // A 100x40 shape with depth 4 and shadow (-3, 5) needs 103x49; the face goes at (3, 0) and the
    // shadow at (0, 9).
    const int width = shapeW + std::abs(shadowX);
    const int height = shapeH + depth + std::abs(shadowY);
    const int originX = shadowX < 0 ? -shadowX : 0;
    const int originY = shadowY < 0 ? -shadowY : 0;

    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(canvas, nullptr, 0);
    bool isFirst = true;
    if (shadowX != 0 || shadowY != 0) {
        if (SDL_Surface* shadow = RenderRun(font, text, material.shadowColor, wrap, outline)) {
            Blit(shadow, canvas, originX + shadowX, originY + depth + shadowY, material.shadowColor.a, isFirst);
            isFirst = false;
            SDL_FreeSurface(shadow);
        }
    }
    if (depth > 0) {
        if (SDL_Surface* edge = RenderRun(font, text, material.depthColor, wrap, outline)) {
            // Farthest copy first, so nearer ones cover it: depth 3 draws at 3, 2 and 1 below the
            // face, all from one rendered run.
            for (int step = depth; step >= 1; --step) {
                Blit(edge, canvas, originX, originY + step, material.depthColor.a, isFirst);
                isFirst = false;
            }
            SDL_FreeSurface(edge);
        }
    }
    if (shapeOutline) {
        Blit(shapeOutline, canvas, originX, originY, material.outlineColor.a, isFirst);
        isFirst = false;
        SDL_FreeSurface(shapeOutline);
    }
    // The outlined surface is larger by the outline on each side, so the fill moves in by that
    // much. The style colour's alpha is not baked in; TextRenderer::Draw applies it to the quad.
    Blit(fill, canvas, originX + outline, originY + outline, 1, isFirst);
    SDL_FreeSurface(fill);
    return canvas;
}

// Clearing the map goes with the closing, or OpenFont would hand out closed fonts. SDL_ttf itself
// stays started.
void TextRasterizer::CloseFonts() {
    for (auto& [key, font] : OpenFonts()) {
        if (font) TTF_CloseFont(font);
    }
    OpenFonts().clear();
}

const std::shared_ptr<Texture>& TextCacheEntry::Get(std::string_view utf8, const TextStyle& wanted) {
    // Null is a valid result, so isValid records that a render happened; without it an empty
    // string would be rendered on each call.
    if (!isValid || text != utf8 || !(style == wanted)) {
        text = std::string(utf8);
        style = wanted;
        texture = TextRasterizer::Render(utf8, wanted);
        isValid = true;
    }
    return texture;
}
