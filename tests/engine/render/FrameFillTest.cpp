/*
 * Draws single frames in an offscreen window and checks the pixel counts Graphics reports for
 * them, and that leaving out fill nobody would see does not change the picture. A frame runs from
 * BeginFrame through its draws and ForceRedraw to EndFrame, and LastFill is read after that. The
 * picture tests draw the same quad with skipping off and on, then compare both counts and pixels.
 */
#include <gtest/gtest.h>

#include "engine/render/Graphics.hpp"
#include "engine/render/Texture.hpp"
#include "support/OffscreenWindow.hpp"

namespace {

using FrameFillTest = OffscreenWindowTest;

constexpr double SCREEN = 320.0 * 180.0;

// Opaque and see-through colours over rectangles; the offscreen window is 320x180.
struct FillCase {
    const char* what;
    // How many times the frame is cleared before the quad is drawn; two clears in a row should
    // count as one.
    int clears;
    std::array<Vec2, 4> corners;
    float alpha;
    // Expected pixel counts for the whole frame. The quad adds to opaque or to blended, depending
    // on its alpha.
    double cleared;
    double opaque;
    double blended;
};

TEST_F(FrameFillTest, AFrameCountsThePixelsItCoversAndSkipsClearsNothingShows) {
    // The half-hanging square shows 50 of its 100 columns, so 50 * 100 = 5000. The short cover
    // leaves column 0 bare: it fills 319 * 180 = SCREEN - 180, and the whole clear is still
    // needed.
    const FillCase cases[] = {
        // Half of a 100x100 square hangs off the left edge.
        {"a square half off screen", 1, {Vec2{-50, 0}, {50, 0}, {50, 100}, {-50, 100}}, 1, SCREEN, 5000, 0},
        {"the same see-through", 1, {Vec2{-50, 0}, {50, 0}, {50, 100}, {-50, 100}}, 0.5f, SCREEN, 0, 5000},
        {"the window's clear and a camera's are one", 2, {Vec2{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1, SCREEN, 100, 0},
        // An opaque colour over more than the screen hides the clear under it.
        {"an opaque cover", 1, {Vec2{-5, -5}, {400, -5}, {400, 200}, {-5, 200}}, 1, 0, SCREEN, 0},
        {"a see-through cover", 1, {Vec2{-5, -5}, {400, -5}, {400, 200}, {-5, 200}}, 0.5f, SCREEN, 0, SCREEN},
        {"an opaque cover one pixel short", 1, {Vec2{1, 0}, {320, 0}, {320, 180}, {1, 180}}, 1, SCREEN, SCREEN - 180,
         0},
    };
    Graphics& graphics = window->GetGraphics();
    for (const FillCase& c : cases) {
        graphics.BeginFrame();
        for (int i = 0; i < c.clears; ++i) graphics.Clear({0, 0, 0, 1});
        graphics.FillQuad(c.corners, Color{1, 0, 0, c.alpha});
        graphics.ForceRedraw();
        ASSERT_TRUE(graphics.EndFrame()) << c.what;
        const Graphics::Fill fill = graphics.LastFill();
        EXPECT_NEAR(fill.cleared, c.cleared, 0.5) << c.what;
        EXPECT_NEAR(fill.opaque, c.opaque, 0.5) << c.what;
        EXPECT_NEAR(fill.blended, c.blended, 0.5) << c.what;
    }
}

TEST_F(FrameFillTest, AnOpaqueCoverLooksTheSameWithoutTheClearUnderIt) {
    Graphics& graphics = window->GetGraphics();
    graphics.BeginFrame();
    graphics.Clear({0, 0, 1, 1});
    graphics.FillQuad({Vec2{0, 0}, {320, 0}, {320, 180}, {0, 180}}, Color{0, 1, 0, 1});
    graphics.ForceRedraw();
    graphics.EndFrame();
    const PixelImage image = graphics.ReadPixels();
    ASSERT_EQ(image.width, 320);
    // Opposite corners and the middle: blue at a corner would mean the clear shows where the quad
    // should cover it.
    for (const auto& [x, y] : {std::pair{0, 0}, {319, 179}, {160, 90}}) {
        const Color pixel = image.At(x, y);
        EXPECT_GT(pixel.g, 0.99f);
        EXPECT_LT(pixel.b, 0.01f);
    }
}

}  // namespace

namespace {

// A 16x16 picture whose texels show only in [4, 12) x [2, 10): red, clear around it.
std::shared_ptr<Texture> MarginedPicture() {
    std::vector<uint8_t> rgba(16 * 16 * 4, 0);
    for (int y = 2; y < 10; ++y) {
        for (int x = 4; x < 12; ++x) {
            uint8_t* texel = &rgba[static_cast<size_t>((y * 16 + x) * 4)];
            // Red changes by column (140 to 210) and green by row (40 to 180), so a shifted or
            // mirrored picture gives different pixels.
            texel[0] = static_cast<uint8_t>(100 + x * 10);
            texel[1] = static_cast<uint8_t>(y * 20);
            // Column 4 is half see-through: a trim that kept just the opaque texels would cut it
            // off.
            texel[3] = x == 4 ? 128 : 255;
        }
    }
    return Texture::FromPixels("margined", 16, 16, std::move(rgba));
}

struct TrimCase {
    const char* what;
    std::array<Vec2, 4> corners;
    // Swapping the x of the two mirrors the picture.
    Vec2 uvMin, uvMax;
    double blended;
};

}  // namespace

// Drawn at 10 pixels a texel, the picture's shown part covers 80x80 pixels of the 160x160 quad.
TEST_F(FrameFillTest, APictureIsDrawnOnlyWhereItsTexelsShowAndLooksTheSame) {
    const std::shared_ptr<Texture> picture = MarginedPicture();
    // Wholly inside the 320x180 window, so the screen's edges take nothing off the counts.
    const std::array<Vec2, 4> square{Vec2{10, 5}, {170, 5}, {170, 165}, {10, 165}};
    // Eight shown texels at 10 pixels give 80 a side. In the right half, 8 columns spread over 160
    // pixels, 20 each, and 4 of them show: again 80 across.
    const TrimCase cases[] = {
        {"upright", square, {0, 0}, {1, 1}, 80 * 80},
        {"mirrored", square, {1, 0}, {0, 1}, 80 * 80},
        // The right half of the picture at 20 pixels a texel across: its columns [8, 12) show.
        {"the right half", square, {0.5f, 0}, {1, 1}, 4 * 20 * 80},
    };
    Graphics& graphics = window->GetGraphics();
    for (const TrimCase& c : cases) {
        // Indexed by isSkipped: 0 is drawn whole, 1 is trimmed.
        PixelImage images[2];
        Graphics::Fill fills[2];
        for (const bool isSkipped : {false, true}) {
            graphics.SetUnseenFillSkipped(isSkipped);
            graphics.BeginFrame();
            graphics.Clear({0, 0, 1, 1});
            graphics.DrawQuad(*picture, TextureVariant::Plain, c.corners, c.uvMin, c.uvMax, Color::White());
            graphics.ForceRedraw();
            images[isSkipped] = graphics.ReadPixels();
            graphics.EndFrame();
            fills[isSkipped] = graphics.LastFill();
        }
        EXPECT_NEAR(fills[1].blended, c.blended, 1) << c.what;
        // Proves the switch really turned trimming off, so the image comparison sets a whole quad
        // against a trimmed one.
        EXPECT_NEAR(fills[0].blended, 160 * 160, 1) << c.what << ", drawn whole";
        EXPECT_TRUE(images[0].rgba == images[1].rgba) << c.what << " looks different trimmed";
    }
    // The loop ended with skipping switched on, and it still is here.
    const std::shared_ptr<Texture> clear = Texture::FromPixels("clear", 4, 4, std::vector<uint8_t>(4 * 4 * 4, 0));
    graphics.BeginFrame();
    graphics.DrawQuad(*clear, TextureVariant::Plain, square, {0, 0}, {1, 1}, Color::White());
    graphics.ForceRedraw();
    graphics.EndFrame();
    EXPECT_EQ(graphics.LastFill().blended, 0) << "a picture clear all over is not drawn";
}
