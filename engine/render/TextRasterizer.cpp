/*
 * Turns a string and its style into a texture plus the pieces of it to draw. LayOut picks the way:
 * an unwrapped string of number characters is put together from its style's glyph strip; other
 * strings, and looks whose strip cannot be built, are rasterised whole. Both ways get their pixels
 * from RenderSurface, which stacks shadow, raised edge, outline and fill, and both are shared
 * through SharedRasters, while TextCacheEntry remembers one text's last layout. Fonts come from
 * one cache and carry their outline and alignment settings from call to call, so these must be set
 * or reset around each use.
 */
#include "engine/render/TextRasterizer.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/AssetFolders.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/internal/TextureImpl.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <list>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

// Last: routes the media library calls below through the table that opens them when first used.
#include "engine/platform/internal/MediaCalls.hpp"

// Compares each field exactly, the material's name included, so two materials that look alike
// under different names are different styles. A new field that changes the pixels belongs here and
// in StyleKey, or a cached text would keep its old look.
bool TextStyle::operator==(const TextStyle& other) const {
    const TextMaterial& a = material;
    const TextMaterial& b = other.material;
    return fontName == other.fontName && pixelSize == other.pixelSize && color == other.color &&
           wrapWidth == other.wrapWidth && align == other.align && a.name == b.name &&
           a.outlineColor == b.outlineColor && a.outlineWidth == b.outlineWidth && a.depth == b.depth &&
           a.depthColor == b.depthColor && a.shadowOffset == b.shadowOffset && a.shadowColor == b.shadowColor;
}

namespace {

// Goes up once for each string drawn whole and once for each glyph strip. Pixels remade for an
// existing texture are not counted, since the remake functions bypass the places that add to it.
uint64_t rasterCount = 0;

// Fonts by file and size, closed when the program ends.
struct FontCache {
    // Owns the fonts. A null value records a font that failed to open, so it is not tried again at
    // each use.
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache() {
        for (auto& [key, font] : fonts) {
            if (font) TTF_CloseFont(font);
        }
        // Comes after the fonts are closed, because closing a font needs the library still
        // running.
        if (TTF_WasInit()) TTF_Quit();
    }
};

std::map<std::pair<std::string, int>, TTF_Font*>& OpenFonts() {
    static FontCache cache;
    return cache.fonts;
}

// The returned font belongs to the cache and stays valid until CloseFonts. Each size is a font of
// its own, as the size is part of the key.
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
    for (const char* extension : {".ttf", ".ttc", ".otf"}) {
        path = AssetFolders::FindFont(std::string(name) + extension);
        // Stops at the first file that exists. When none does, `path` is left at the last
        // extension tried, opening it fails, and that path appears in the log.
        if (std::filesystem::exists(path)) break;
    }
    font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        static std::set<std::string, std::less<>> reported;
        // Reported once per name, although each further size asked for fails again under its own
        // key.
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
    // The caller must make sure that `at` is inside the text; at least one byte is consumed, so a
    // loop over the text always ends.
    const auto lead = static_cast<unsigned char>(text[at++]);
    int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // Keeps the payload bits of the lead byte. For E2 82 AC, `extra` is 2 and the lead gives 2;
    // the next bytes make it 0x82 and then 0x20AC, the euro sign.
    uint32_t point = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (; extra > 0; --extra) {
        // A sequence cut short by the end of the text gives the replacement character.
        if (at >= text.size()) return 0xFFFD;
        point = (point << 6) | (static_cast<unsigned char>(text[at++]) & 0x3Fu);
    }
    return point;
}

SDL_Color ToSdl(Color color) {
    auto byte = [](float c) { return static_cast<Uint8>(std::lround(std::clamp(c, 0.f, 1.f) * 255.f)); };
    // Alpha is left at full here and applied by Blit, so a translucent colour is not weakened
    // twice.
    return {byte(color.r), byte(color.g), byte(color.b), 255};
}

// Renders the text in one colour, outlined when `outline` is above 0. The caller frees the
// surface, which is null when rendering or conversion fails. A wrap width of 0 breaks lines only
// at '\n'.
SDL_Surface* RenderRun(TTF_Font* font, const std::string& text, Color color, int wrapWidth, int outline) {
    TTF_SetFontOutline(font, outline);
    SDL_Surface* rendered =
        wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), ToSdl(color), static_cast<Uint32>(wrapWidth))
                      : TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), ToSdl(color), 0);
    // The font is shared through the cache: an outline left on would thicken the next text and
    // change the widths LayOut measures.
    TTF_SetFontOutline(font, 0);
    if (!rendered) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    return converted;
}

void Blit(SDL_Surface* from, SDL_Surface* onto, int x, int y, float alpha, bool isFirst) {
    // The first layer replaces the canvas pixels instead of blending. Blended onto transparent
    // black, a white texel of alpha 128 would end up with a colour near 128 and give the glyphs
    // dark rims.
    SDL_SetSurfaceBlendMode(from, isFirst ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(from, static_cast<Uint8>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255.f)));
    SDL_Rect target{x, y, from->w, from->h};
    SDL_BlitSurface(from, nullptr, onto, &target);
}

}  // namespace

bool TextRasterizer::CanDraw(std::string_view fontName, std::string_view utf8) {
    // Which characters a font has does not depend on the size, so one small size answers for all
    // of them.
    TTF_Font* font = OpenFont(fontName, 16);
    if (!font) return false;
    for (size_t at = 0; at < utf8.size();) {
        const uint32_t point = NextCodePoint(utf8, at);
        // Line breaks are handled by the layout and need no glyph.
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
    ++rasterCount;
    std::string text(utf8);
    std::shared_ptr<Texture> texture = MakeTextureFromSurface("text: " + text.substr(0, 32), canvas);
    // Drawn at whole pixels and its own size, linear sampling gives exactly its texels; drawn
    // smaller (a label as the camera zooms out) it stays smooth.
    texture->GetImpl().isSmooth = true;
    // Its pixels go once they are uploaded, like art's, and are drawn again should a variant want them.
    texture->GetImpl().remake = [text = std::move(text), style] {
        bool isFontThere = true;
        // Works from its own copies of the string and style, since the caller's view may be gone
        // by the time the pixels are wanted again.
        return RenderSurface(text, style, isFontThere);
    };
    return texture;
}

uint64_t TextRasterizer::RasterCount() { return rasterCount; }

// Draws the wanted layers onto a new canvas that the caller takes over. The canvas size and the
// fill's place do not depend on `layers`, so an Under and a Fill raster of the same string line up
// when drawn over each other.
SDL_Surface* TextRasterizer::RenderSurface(std::string_view utf8, const TextStyle& style, bool& hasFont,
                                           Layers layers) {
    const int size = std::max(style.pixelSize, 1);
    std::string fontName = style.fontName;
    // The fallback font is used only if it can draw the whole string; otherwise the style's own
    // font stays, and one string never mixes two fonts.
    if (!CanDraw(fontName, utf8) && CanDraw(FALLBACK_FONT, utf8)) fontName = FALLBACK_FONT;
    TTF_Font* font = OpenFont(fontName, size);
    // Covers a style font that does not open at all while the fallback lacks some character too.
    if (!font) font = OpenFont(FALLBACK_FONT, size);
    hasFont = font != nullptr;
    if (!font) return nullptr;

    const std::string text(utf8);
    const TextMaterial& material = style.material;
    // Fractions of the font size become whole pixels: a width of 0.06 at size 32 is 1.92, so 2.
    const int outline = static_cast<int>(std::lround(material.outlineWidth * static_cast<float>(size)));
    const int depth = static_cast<int>(std::lround(material.depth * static_cast<float>(size)));
    const int shadowX = static_cast<int>(std::lround(material.shadowOffset.x * static_cast<float>(size)));
    const int shadowY = static_cast<int>(std::lround(material.shadowOffset.y * static_cast<float>(size)));
    // The outline adds its width on both sides, so the glyphs wrap earlier: 200 wide with an
    // outline of 3 leaves 194. The minimum of 1 matters because 0 would turn wrapping off.
    const int wrap = style.wrapWidth > 0 ? std::max(style.wrapWidth - 2 * outline, 1) : 0;
    // Set for each raster, as the cached font still has the alignment of whatever text used it
    // last.
    TTF_SetFontWrappedAlign(font, style.align == HorizontalAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : style.align == HorizontalAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                          : TTF_WRAPPED_ALIGN_CENTER);

    SDL_Surface* fill = RenderRun(font, text, style.color, wrap, 0);
    if (!fill) return nullptr;
    // The outlined shape (or the fill itself) is what shadow and depth copy.
    SDL_Surface* shapeOutline = outline > 0 ? RenderRun(font, text, material.outlineColor, wrap, outline) : nullptr;
    const int shapeW = shapeOutline ? shapeOutline->w : fill->w;
    const int shapeH = shapeOutline ? shapeOutline->h : fill->h;
    // The canvas holds the shape, the raised edge and the shadow's shift. A 100x40 shape with
    // depth 4 and shadow (-3, 5) needs 103x49; the origin moves to x = 3 so that the shadow starts
    // at 0.
    const int width = shapeW + std::abs(shadowX);
    const int height = shapeH + depth + std::abs(shadowY);
    const int originX = shadowX < 0 ? -shadowX : 0;
    const int originY = shadowY < 0 ? -shadowY : 0;

    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(canvas, nullptr, 0);
    bool isFirst = true;
    // The outline was rendered only for its size here, which keeps this canvas as large as the one
    // with the under layers.
    if (layers == Layers::Fill) {
        if (shapeOutline) SDL_FreeSurface(shapeOutline);
        Blit(fill, canvas, originX + outline, originY + outline, 1, isFirst);
        SDL_FreeSurface(fill);
        return canvas;
    }
    // Layers go on from back to front. The shadow lies below the lowest copy of the raised edge,
    // hence `depth` in its y.
    if (shadowX != 0 || shadowY != 0) {
        if (SDL_Surface* shadow = RenderRun(font, text, material.shadowColor, wrap, outline)) {
            Blit(shadow, canvas, originX + shadowX, originY + depth + shadowY, material.shadowColor.a, isFirst);
            isFirst = false;
            SDL_FreeSurface(shadow);
        }
    }
    if (depth > 0) {
        if (SDL_Surface* edge = RenderRun(font, text, material.depthColor, wrap, outline)) {
            // From the lowest copy up to one pixel below the shape: a depth of 3 draws at 3, 2 and
            // 1. Offset 0 is left to the outline and fill.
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
    // The outlined surface is larger by `outline` on each side, so the fill moves in by that much
    // to sit in its middle.
    if (layers == Layers::All) Blit(fill, canvas, originX + outline, originY + outline, 1, isFirst);
    SDL_FreeSurface(fill);
    return canvas;
}

// Font pointers taken before this call are invalid after it. Clearing the map keeps the cache's
// destructor from closing the fonts again and lets later texts reopen them, failed ones included.
void TextRasterizer::CloseFonts() {
    for (auto& [key, font] : OpenFonts()) {
        if (font) TTF_CloseFont(font);
    }
    OpenFonts().clear();
}

namespace {

// The characters of changing numbers: counts, times, "x 3", "+25". A string of only these is put
// together from its style's glyph strip.
constexpr std::string_view NUMBER_CHARACTERS = "0123456789 +-x.:,/%";
// Transparent texels between the strip's cells, so smooth sampling never reaches a neighbour.
constexpr int CELL_GAP = 2;

bool IsNumberString(std::string_view utf8, const TextStyle& style) {
    // Strip pieces are laid on a single line, so wrapped text is left out; a '\n' is not among the
    // characters either.
    if (utf8.empty() || style.wrapWidth > 0) return false;
    return std::all_of(utf8.begin(), utf8.end(),
                       [](char c) { return NUMBER_CHARACTERS.find(c) != std::string_view::npos; });
}

// What decides the pixels of a raster; the fill's alpha is left out, being applied when drawn.
std::string StyleKey(const TextStyle& style) {
    const TextMaterial& m = style.material;
    // The separators keep neighbouring values apart, and floats are written with enough digits to
    // tell any two different values apart.
    return fmt::format("{}|{}|{},{},{}|{}|{}|{}|{},{},{},{}|{}|{}|{},{},{},{}|{},{}|{},{},{},{}", style.fontName,
                       style.pixelSize, style.color.r, style.color.g, style.color.b, style.wrapWidth,
                       static_cast<int>(style.align), m.name, m.outlineColor.r, m.outlineColor.g, m.outlineColor.b,
                       m.outlineColor.a, m.outlineWidth, m.depth, m.depthColor.r, m.depthColor.g, m.depthColor.b,
                       m.depthColor.a, m.shadowOffset.x, m.shadowOffset.y, m.shadowColor.r, m.shadowColor.g,
                       m.shadowColor.b, m.shadowColor.a);
}

// Gives `b` the fill alpha of `a` before comparing, so a text fading from 1 to 0.5 still counts as
// the same raster. The alphas of outline, edge and shadow do count, being part of the pixels.
bool SameRaster(const TextStyle& a, const TextStyle& b) {
    TextStyle opaque = b;
    opaque.color.a = a.color.a;
    return a == opaque;
}

// One glyph of a strip: where its cells sit (the under layers on the top row, the fill below).
struct StripGlyph {
    int cellX = 0;
    int cellWidth = 0;
};

struct GlyphStrip {
    std::shared_ptr<Texture> texture;
    // Indexed by character code; 128 entries are enough because the number characters are all
    // ASCII.
    std::array<StripGlyph, 128> glyphs{};
    int cellHeight = 0;
    // False when no glyph has a visible outline, edge or shadow, which saves a piece per
    // character.
    bool hasUnder = false;
};

// Expects four bytes per pixel with alpha last, as RenderSurface's canvases have.
bool HasInk(const SDL_Surface* surface) {
    const auto* bytes = static_cast<const uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (bytes[y * surface->pitch + x * 4 + 3] != 0) return true;
        }
    }
    return false;
}

// Lays out the strip's pixels; nullptr when a glyph cannot be drawn (the string is then drawn whole).
SDL_Surface* BuildStrip(const TextStyle& style, GlyphStrip* layout) {
    // Holds the surfaces until freeCells, which every way out of the function must call once they
    // are in here.
    std::vector<std::pair<SDL_Surface*, SDL_Surface*>> cells;
    const auto freeCells = [&] {
        for (auto& [under, fill] : cells) {
            SDL_FreeSurface(under);
            SDL_FreeSurface(fill);
        }
    };
    int width = 0;
    // -1 until the first glyph sets it. All cells must share one height, or the two rows of the
    // strip would not line up.
    int height = -1;
    bool hasUnder = false;
    for (const char c : NUMBER_CHARACTERS) {
        bool hasFont = true;
        const std::string one(1, c);
        SDL_Surface* under = TextRasterizer::RenderSurface(one, style, hasFont, TextRasterizer::Layers::Under);
        SDL_Surface* fill = TextRasterizer::RenderSurface(one, style, hasFont, TextRasterizer::Layers::Fill);
        if (!under || !fill || (height >= 0 && under->h != height)) {
            // This pair is not in `cells` yet, so freeCells would miss it.
            if (under) SDL_FreeSurface(under);
            if (fill) SDL_FreeSurface(fill);
            freeCells();
            return nullptr;
        }
        height = under->h;
        hasUnder = hasUnder || HasInk(under);
        cells.emplace_back(under, fill);
        width += under->w + CELL_GAP;
    }
    // Two rows with a gap between: cells 40 high make a strip 82 high, with the fills starting at
    // row 42.
    SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), 2 * height + CELL_GAP, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!strip) {
        freeCells();
        return nullptr;
    }
    SDL_FillRect(strip, nullptr, 0);
    int x = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        auto [under, fill] = cells[i];
        // Copies the texels unchanged, alpha included; blending onto the empty strip would darken
        // soft edges.
        SDL_SetSurfaceBlendMode(under, SDL_BLENDMODE_NONE);
        SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_NONE);
        SDL_Rect top{x, 0, under->w, under->h};
        SDL_BlitSurface(under, nullptr, strip, &top);
        SDL_Rect bottom{x, height + CELL_GAP, fill->w, fill->h};
        SDL_BlitSurface(fill, nullptr, strip, &bottom);
        // Null when the pixels are only being remade: the same style gives the same cells, so the
        // recorded places still hold.
        if (layout) {
            StripGlyph& glyph = layout->glyphs[static_cast<unsigned char>(NUMBER_CHARACTERS[i])];
            glyph.cellX = x;
            glyph.cellWidth = under->w;
        }
        x += under->w + CELL_GAP;
    }
    if (layout) {
        layout->cellHeight = height;
        layout->hasUnder = hasUnder;
    }
    freeCells();
    return strip;
}

// Every raster of the program by string and look (and every glyph strip by look), so the same
// string is rasterised once whichever text shows it. The textures live while a text holds them;
// a few let go of last are kept too, for a text that shows them again soon.
class SharedRasters {
public:
    std::shared_ptr<Texture> Whole(std::string_view utf8, const TextStyle& style) {
        // The zero byte marks where the text ends and the look begins, so no text can run into the
        // style part.
        std::string key = std::string(utf8) + '\0' + StyleKey(style);
        if (auto found = wholes.find(key); found != wholes.end()) {
            // A weak entry may have outlived its texture; the string is then rasterised again and
            // the entry overwritten.
            if (auto live = found->second.lock()) {
                Touch(live);
                return live;
            }
        }
        std::shared_ptr<Texture> texture = TextRasterizer::Render(utf8, style);
        // A failure is not stored, so the string is tried again the next time it is asked for.
        if (!texture) return texture;
        wholes[std::move(key)] = texture;
        Touch(texture);
        return texture;
    }

    // The pointer stays good while other looks are added, since an unordered_map does not move its
    // elements. Strips own their textures and are not evicted, unlike whole strings.
    const GlyphStrip* Strip(const TextStyle& style) {
        std::string key = StyleKey(style);
        if (auto found = strips.find(key); found != strips.end()) return found->second.texture ? &found->second : nullptr;
        // Entered before anything can fail: an entry left without a texture marks the look as
        // unusable, and later calls return nullptr at once.
        GlyphStrip& strip = strips[key];
        const int size = std::max(style.pixelSize, 1);
        // A font that lacks a digit draws its numbers whole, with the fallback font.
        if (!OpenFont(style.fontName, size) || !TextRasterizer::CanDraw(style.fontName, NUMBER_CHARACTERS)) return nullptr;
        SDL_Surface* pixels = BuildStrip(style, &strip);
        if (!pixels) return nullptr;
        ++rasterCount;
        strip.texture = MakeTextureFromSurface("text strip: " + style.fontName + " " + std::to_string(size), pixels);
        strip.texture->GetImpl().isSmooth = true;
        strip.texture->GetImpl().remake = [style] { return BuildStrip(style, nullptr); };
        return &strip;
    }

private:
    static constexpr size_t KEPT_AFTER_USE = 24;
    std::unordered_map<std::string, std::weak_ptr<Texture>> wholes;
    std::unordered_map<std::string, GlyphStrip> strips;
    std::list<std::shared_ptr<Texture>> recent;

    // Moves the texture to the front of the recently used list. Beyond 24 entries the last is let
    // go, and its texture dies unless a text still holds it.
    void Touch(const std::shared_ptr<Texture>& texture) {
        if (auto found = std::find(recent.begin(), recent.end(), texture); found != recent.end()) {
            recent.splice(recent.begin(), recent, found);
            return;
        }
        recent.push_front(texture);
        if (recent.size() > KEPT_AFTER_USE) recent.pop_back();
        // Expired entries are swept only once the map passes 96, so most new strings cost no scan.
        if (wholes.size() > 4 * KEPT_AFTER_USE) {
            std::erase_if(wholes, [](const auto& entry) { return entry.second.expired(); });
        }
    }
};

SharedRasters& Shared() {
    // Never deleted, so the textures it holds are not destroyed among the program's other statics
    // at exit.
    static SharedRasters* shared = new SharedRasters;
    return *shared;
}

// The result shares ownership of its texture, and its pieces give an x and width in pixels with
// texture coordinates from 0 to 1. An empty string gives no texture and no size.
TextLayout LayOut(std::string_view utf8, const TextStyle& style) {
    TextLayout layout;
    if (utf8.empty()) return layout;
    if (IsNumberString(utf8, style)) {
        if (const GlyphStrip* strip = Shared().Strip(style)) {
            layout.texture = strip->texture;
            const float stripWidth = static_cast<float>(strip->texture->Width());
            const float stripHeight = static_cast<float>(strip->texture->Height());
            // With cells 40 high in a strip of 82, the fills run from 42/82 to 82/82 and the under
            // layers from 0 to 40/82.
            const float fillTop = static_cast<float>(strip->cellHeight + CELL_GAP) / stripHeight;
            const float cellBottom = static_cast<float>(strip->cellHeight) / stripHeight;
            std::vector<TextLayout::Piece> fills;
            // Each glyph where the font's own layout puts it (kerning and fractional advances
            // included): the run up to it is as wide as its right edge, which lies as far from
            // its place as the glyph drawn alone is wide.
            // Asked for again, not kept with the strip: a closed window closes the fonts, and a
            // strip outlives it.
            TTF_Font* font = OpenFont(style.fontName, std::max(style.pixelSize, 1));
            const auto widthOf = [&](std::string_view run) {
                int w = 0, h = 0;
                if (font) TTF_SizeUTF8(font, std::string(run).c_str(), &w, &h);
                return w;
            };
            for (size_t i = 0; i < utf8.size(); ++i) {
                const char c = utf8[i];
                const StripGlyph& glyph = strip->glyphs[static_cast<unsigned char>(c)];
                // If "12" measures 30 and "2" alone 16, the 2 is placed at 14.
                const int place = i == 0 ? 0 : widthOf(utf8.substr(0, i + 1)) - widthOf(utf8.substr(i, 1));
                const float u0 = static_cast<float>(glyph.cellX) / stripWidth;
                const float u1 = static_cast<float>(glyph.cellX + glyph.cellWidth) / stripWidth;
                const auto x = static_cast<float>(place);
                const auto w = static_cast<float>(glyph.cellWidth);
                if (strip->hasUnder) layout.pieces.push_back({x, w, {u0, 0}, {u1, cellBottom}});
                fills.push_back({x, w, {u0, fillTop}, {u1, fillTop + cellBottom}});
                // The furthest right edge counts, as kerning can let an earlier, wider cell reach
                // past the last one.
                layout.width = std::max(layout.width, place + glyph.cellWidth);
            }
            // Every glyph's outline and edge first, then the fills over them, as in a whole raster.
            layout.pieces.insert(layout.pieces.end(), fills.begin(), fills.end());
            layout.height = strip->cellHeight;
            return layout;
        }
    }
    // Also reached by number strings whose style has no usable strip.
    layout.texture = Shared().Whole(utf8, style);
    if (!layout.texture) return layout;
    layout.width = layout.texture->Width();
    layout.height = layout.texture->Height();
    layout.pieces.push_back({0, static_cast<float>(layout.width), {0, 0}, {1, 1}});
    return layout;
}

}  // namespace

// The size is that of the drawn look, with outline, raised edge and shadow, not just of the
// glyphs.
std::pair<int, int> TextRasterizer::Measure(std::string_view utf8, const TextStyle& style) {
    // Laid out through the shared rasters: the size that is then drawn is rasterised once.
    const TextLayout layout = LayOut(utf8, style);
    return {layout.width, layout.height};
}

// Finds the first and last rows with ink by arithmetic on glyph metrics, without rasterising. The
// font is chosen as in RenderSurface, and the two must stay alike. The text is taken as one line;
// wrapping plays no part.
std::pair<int, int> TextRasterizer::InkRows(std::string_view utf8, const TextStyle& style) {
    const int size = std::max(style.pixelSize, 1);
    std::string fontName = style.fontName;
    if (!CanDraw(fontName, utf8) && CanDraw(FALLBACK_FONT, utf8)) fontName = FALLBACK_FONT;
    TTF_Font* font = OpenFont(fontName, size);
    if (!font) font = OpenFont(FALLBACK_FONT, size);
    if (!font) return {0, 0};
    // Each glyph's rows as the line is drawn: the line's top is the font's ascent above the baseline.
    const int ascent = TTF_FontAscent(font);
    int top = std::numeric_limits<int>::max();
    int bottom = std::numeric_limits<int>::min();
    for (size_t at = 0; at < utf8.size();) {
        const uint32_t point = NextCodePoint(utf8, at);
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        // A glyph without height, such as a space, has no ink and must not widen the range.
        if (TTF_GlyphMetrics32(font, point, &minX, &maxX, &minY, &maxY, &advance) != 0 || maxY <= minY) continue;
        // Metrics count up from the baseline, rows count down from the top: with an ascent of 30,
        // a glyph from -6 to 22 covers rows 8 to 36.
        top = std::min(top, ascent - maxY);
        bottom = std::max(bottom, ascent - minY);
    }
    // Still in their starting order when no glyph had ink.
    if (top > bottom) return {0, 0};
    // As RenderSurface lays the look: the outline reaches round the glyphs, the raised edge copies
    // the outlined shape lower, the shadow copies it offset.
    const TextMaterial& material = style.material;
    const int outline = static_cast<int>(std::lround(material.outlineWidth * static_cast<float>(size)));
    const int depth = static_cast<int>(std::lround(material.depth * static_cast<float>(size)));
    const int shadowY = static_cast<int>(std::lround(material.shadowOffset.y * static_cast<float>(size)));
    const bool hasShadow = material.shadowOffset.x != 0 || material.shadowOffset.y != 0;
    const int originY = shadowY < 0 ? -shadowY : 0;
    int inkTop = originY + top;
    // The fill sits `outline` lower on the canvas and the outline reaches as far again below it,
    // hence twice. Rows 8 to 36 with outline 2 and depth 3 become 8 to 43.
    int inkBottom = originY + bottom + 2 * outline + depth;
    if (hasShadow) {
        inkTop = std::min(inkTop, originY + depth + shadowY + top);
        inkBottom = std::max(inkBottom, originY + depth + shadowY + bottom + 2 * outline);
    }
    // A row either way for the rasteriser's rounding.
    return {inkTop - 1, inkBottom + 1};
}

// Lays out again only when the string or the look changes. The reference points into this entry,
// so a later call with another string overwrites what it shows. A change of the fill's alpha alone
// is not stored, so drawing must take the alpha from the wanted style.
const TextLayout& TextCacheEntry::Get(std::string_view utf8, const TextStyle& wanted) {
    if (!isValid || text != utf8 || !SameRaster(style, wanted)) {
        text = std::string(utf8);
        style = wanted;
        layout = LayOut(utf8, wanted);
        isValid = true;
    }
    return layout;
}

// Does at most `most` strings per call and goes on where the last call stopped: 10 strings at 4 a
// call take three calls. Only the count is remembered, so the list must stay the same between
// calls; a new look starts over.
void TextCacheEntry::Prepare(const std::vector<std::string>& strings, const TextStyle& wanted, size_t most) {
    if (strings.empty()) return;
    if (preparedCount == 0 || !SameRaster(preparedStyle, wanted)) {
        preparedStyle = wanted;
        prepared.clear();
        preparedCount = 0;
    }
    for (size_t done = 0; done < most && preparedCount < strings.size(); ++done, ++preparedCount) {
        if (TextLayout laidOut = LayOut(strings[preparedCount], wanted); laidOut.texture) {
            // Without a window the string is still rasterised, just not handed to a driver.
            if (Graphics* graphics = Graphics::Current()) graphics->Preload(*laidOut.texture);
            // Holding the texture keeps the weak entry in the shared rasters alive until the
            // string is shown.
            prepared.push_back(std::move(laidOut.texture));
        }
    }
}

void TextCacheEntry::Preload(std::string_view utf8, const TextStyle& wanted) {
    // Going through Get also fills this entry, so showing the same string next needs no new
    // layout.
    const TextLayout& laidOut = Get(utf8, wanted);
    if (Graphics* graphics = Graphics::Current(); graphics && laidOut.texture) graphics->Preload(*laidOut.texture);
}
