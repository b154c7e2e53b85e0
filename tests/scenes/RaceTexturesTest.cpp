#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Window.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/TextRasterizer.hpp"
#include "engine/render/Texture.hpp"
#include "support/WindowedScenesFixture.hpp"

namespace {

// The race scene as the game builds it, drawn every frame in a window on SDL's offscreen driver.
class RaceTexturesTest : public WindowedScenesTest {
protected:
    void SetUp() override {
        WindowedScenesTest::SetUp();
        if (!window) return;
        world->onDraw.Add([this] {
            DrawScene();
            window->Present();
        });
    }
};

}  // namespace

// Once the countdown is over no frame stops to rasterise a string or hand the driver a texture:
// the coin count, the place, the turn counts, the praise words and the art of the jumps, the
// effects and the track pieces laid ahead were all made before the start.
TEST_F(RaceTexturesTest, NoFrameOfTheRaceMakesATexture) {
    GameScene::SetAutoplay(true);
    Load("Game");
    GameController* race = Find<GameController>();
    ASSERT_TRUE(race);
    ASSERT_TRUE(StepUntil([&] { return race->IsRaceStarted(); }, 10));
    const uint64_t rastersAtStart = TextRasterizer::RasterCount();
    const uint64_t uploadsAtStart = Texture::UploadCount();
    ASSERT_TRUE(StepUntil([&] { return race->IsPlayerFinished(); }, 120)) << "the bot driver finishes the race";
    EXPECT_EQ(TextRasterizer::RasterCount() - rastersAtStart, 0u) << "strings rasterised during the race";
    EXPECT_EQ(Texture::UploadCount() - uploadsAtStart, 0u) << "textures handed to the driver during the race";
}
