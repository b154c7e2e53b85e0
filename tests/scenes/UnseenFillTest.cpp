#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Window.hpp"
#include "engine/render/Graphics.hpp"
#include "support/WindowedScenesFixture.hpp"

namespace {

// The race scene as the game builds it, in a window on SDL's offscreen driver.
class UnseenFillTest : public WindowedScenesTest {
protected:
    // The frame as it stands, drawn the way the window loop draws it.
    PixelImage Draw(bool isSkipped, Graphics::Fill& fill) {
        window->GetGraphics().SetUnseenFillSkipped(isSkipped);
        Graphics& graphics = DrawScene();
        graphics.ForceRedraw();
        PixelImage image = graphics.ReadPixels();
        graphics.EndFrame();
        fill = graphics.LastFill();
        return image;
    }
};

}  // namespace

// The sky, the hills and the water behind the ground, the ground under the ramps, the clear
// margins of the bikes' and effects' pictures: what nobody sees is left out, and the frame looks
// as it did drawn whole.
TEST_F(UnseenFillTest, ARaceFrameLooksTheSameWithWhatNobodySeesLeftOut) {
    GameScene::SetAutoplay(true);
    Load("Game");
    GameController* race = Find<GameController>();
    ASSERT_TRUE(race);
    for (const float seconds : {1.f, 9.f}) {
        ASSERT_TRUE(StepUntil([&] { return world->time.time >= seconds; }, 20));
        Graphics::Fill whole, skipped;
        const PixelImage expected = Draw(false, whole);
        const PixelImage actual = Draw(true, skipped);
        ASSERT_EQ(actual.width, expected.width);
        ASSERT_EQ(actual.rgba.size(), expected.rgba.size());
        // A piece's texture coordinates are worked out anew at its cut, so a texel boundary that
        // falls exactly on a pixel centre may round the other way; a gradient's cut colour is
        // rounded to a byte: one step of one channel (the sky's cut, measured), or now and then
        // the neighbouring texel at a pixel.
        size_t different = 0;
        int largest = 0;
        for (size_t i = 0; i < actual.rgba.size(); ++i) {
            const int step = std::abs(static_cast<int>(actual.rgba[i]) - static_cast<int>(expected.rgba[i]));
            if (step > 1) ++different;
            largest = std::max(largest, step);
        }
        const size_t pixels = actual.rgba.size() / 4;
        EXPECT_LE(different, pixels / 10000) << "at " << seconds << " s, largest difference " << largest;
        EXPECT_LT(skipped.opaque, whole.opaque * 0.75) << "at " << seconds << " s";
        EXPECT_LT(skipped.blended, whole.blended * 0.8) << "at " << seconds << " s";
    }
}
