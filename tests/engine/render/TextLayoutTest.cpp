#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Graphics.hpp"
#include "engine/render/TextRasterizer.hpp"
#include "support/OffscreenWindow.hpp"

namespace {

using TextLayoutTest = OffscreenWindowTest;

constexpr Color BACKGROUND{0.2f, 0.4f, 0.8f, 1};

PixelImage DrawAt(Graphics& graphics, const std::shared_ptr<Texture>& texture,
                  const std::vector<TextLayout::Piece>& pieces, float height) {
    graphics.BeginFrame();
    graphics.Clear(BACKGROUND);
    for (const TextLayout::Piece& piece : pieces) {
        const float x0 = 10 + piece.x;
        const float x1 = x0 + piece.width;
        graphics.DrawQuad(*texture, TextureVariant::Plain, {Vec2{x0, 10}, {x1, 10}, {x1, 10 + height}, {x0, 10 + height}},
                          piece.uvMin, piece.uvMax, Color::White());
    }
    graphics.ForceRedraw();
    graphics.EndFrame();
    return graphics.ReadPixels();
}

}  // namespace

// A count put together from the glyph strip looks like the same string rasterised whole: the
// glyphs at their places (within a pixel: the font places glyphs at fractional pens, the strip at
// whole pixels), outlines under every fill.
TEST_F(TextLayoutTest, ANumberFromTheGlyphStripLooksLikeTheWholeString) {
    struct Look {
        const char* what;
        float outline;
        float depth;
    };
    for (const Look look : {Look{"plain", 0, 0}, Look{"outlined and raised", 0.08f, 0.08f}}) {
        TextStyle style;
        style.pixelSize = 40;
        style.color = {1, 0.9f, 0.2f, 1};
        style.material.outlineWidth = look.outline;
        style.material.depth = look.depth;
        const std::string number = "x 1230";
        TextCacheEntry entry;
        const TextLayout& composed = entry.Get(number, style);
        ASSERT_TRUE(composed.texture) << look.what;
        EXPECT_NE(composed.texture->Name().find("strip"), std::string::npos) << look.what << ": from the strip";
        const std::shared_ptr<Texture> whole = TextRasterizer::Render(number, style);
        ASSERT_TRUE(whole);
        EXPECT_NEAR(composed.width, whole->Width(), 2) << look.what;
        EXPECT_EQ(composed.height, whole->Height()) << look.what;

        Graphics& graphics = window->GetGraphics();
        const PixelImage fromStrip =
            DrawAt(graphics, composed.texture, composed.pieces, static_cast<float>(composed.height));
        const PixelImage fromWhole = DrawAt(graphics, whole, {TextLayout::Piece{0, static_cast<float>(whole->Width())}},
                                            static_cast<float>(whole->Height()));
        int inked = 0;
        int different = 0;
        for (int y = 0; y < fromWhole.height; ++y) {
            for (int x = 0; x < fromWhole.width; ++x) {
                const Color a = fromWhole.At(x, y);
                float gap = 1;
                for (int dx = -1; dx <= 1; ++dx) {
                    const Color b = fromStrip.At(std::clamp(x + dx, 0, fromStrip.width - 1), y);
                    gap = std::min(gap, std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}));
                }
                if (std::abs(a.b - BACKGROUND.b) > 0.05f) ++inked;
                if (gap > 0.25f) ++different;
            }
        }
        EXPECT_GT(inked, 500) << look.what;
        EXPECT_LT(different, inked / 50) << look.what << ": pixels that differ clearly";
    }
}

// A string of letters is rasterised once for every text that shows it in the same look, and a
// fade (the fill's alpha) never rasterises it again.
TEST(TextCacheTest, TheSameStringInTheSameLookIsRasterisedOnce) {
    TextStyle style;
    style.pixelSize = 30;
    TextCacheEntry first;
    TextCacheEntry second;
    const uint64_t before = TextRasterizer::RasterCount();
    const TextLayout& shown = first.Get("Flawless!", style);
    style.color.a = 0.3f;
    const TextLayout& faded = second.Get("Flawless!", style);
    EXPECT_EQ(TextRasterizer::RasterCount() - before, 1u);
    EXPECT_EQ(shown.texture, faded.texture);
    style.color = {1, 0, 0, 1};
    EXPECT_NE(first.Get("Flawless!", style).texture, faded.texture) << "another colour is another raster";
}

// Strings prepared a few at a time are each rasterised once, in order, and all of them by the
// end; a new look starts the list again.
TEST(TextCacheTest, PreparedStringsAreRasterisedAtMostAsManyAsAskedAtATime) {
    TextStyle style;
    style.pixelSize = 26;
    style.material.outlineWidth = 0.08f;
    const std::vector<std::string> words{"Smooth", "Clean", "Perfect!"};
    TextCacheEntry entry;
    const uint64_t before = TextRasterizer::RasterCount();
    entry.Prepare(words, style, 1);
    EXPECT_EQ(TextRasterizer::RasterCount() - before, 1u);
    entry.Prepare(words, style, 1);
    EXPECT_EQ(TextRasterizer::RasterCount() - before, 2u);
    entry.Prepare(words, style);
    EXPECT_EQ(TextRasterizer::RasterCount() - before, 3u) << "the rest at once";
    entry.Prepare(words, style, 1);
    EXPECT_EQ(TextRasterizer::RasterCount() - before, 3u) << "nothing left to prepare";
    style.pixelSize = 27;
    entry.Prepare(words, style, 2);
    EXPECT_EQ(TextRasterizer::RasterCount() - before, 5u) << "a new size: the first two again";
}
