#include <gtest/gtest.h>

#include "engine/render/Graphics.hpp"
#include "support/OffscreenWindow.hpp"

namespace {

using FrameFillTest = OffscreenWindowTest;

constexpr double SCREEN = 320.0 * 180.0;

// Opaque and see-through colours over rectangles; the offscreen window is 320x180.
struct FillCase {
    const char* what;
    int clears;
    std::array<Vec2, 4> corners;
    float alpha;
    double cleared;
    double opaque;
    double blended;
};

TEST_F(FrameFillTest, AFrameCountsThePixelsItCoversAndSkipsClearsNothingShows) {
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
    for (const auto& [x, y] : {std::pair{0, 0}, {319, 179}, {160, 90}}) {
        const Color pixel = image.At(x, y);
        EXPECT_GT(pixel.g, 0.99f);
        EXPECT_LT(pixel.b, 0.01f);
    }
}

}  // namespace
