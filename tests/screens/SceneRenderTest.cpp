#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "scenes/GameServices.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/WindowLoop.hpp"
#include "engine/render/PixelImage.hpp"
#include "scenes/GameScenes.hpp"
#include "engine/platform/DataFolder.hpp"
#include "support/GameStateReset.hpp"
#include "support/ScopedEnv.hpp"
#include "support/TempFolder.hpp"

namespace {

// One colour that must cover more than minimumShare of the picture, where a pixel counts if it
// lies within tolerance. At 1280x720 there are 921,600 pixels, so a share of 0.002 asks for about
// 1,843 of them.
struct ExpectedColour {
    const char* what;
    Color color;
    float tolerance;
    float minimumShare;
};

struct SceneCase {
    const char* scene;
    // The moment of the run at which the screenshot is taken.
    double atSeconds;
    std::vector<ExpectedColour> colours;
};

}  // namespace

// Each authored scene opens in a real window on SDL's offscreen driver and its screenshot shows its
// own art: the colours below come from the SVG sources, the magenta stand-in must not appear.
TEST(SceneRenderTest, TheAuthoredScenesReallyRenderTheirArt) {
    ScopedEnv videoDriver("SDL_VIDEODRIVER", std::string("offscreen"));
    // A first start on a data folder of its own, whatever earlier tests left in memory.
    TempFolder temp;
    DataFolder::SetOverride(temp / "data");
    ResetGameStateForTests();
    const std::vector<SceneCase> cases = {
        {"MainMenu",
         0.2,
         {{"amber of the title letters", {1.0f, 0.76f, 0.03f}, 0.12f, 0.004f},
          {"navy outlines", {0.106f, 0.165f, 0.255f}, 0.08f, 0.01f},
          {"sky", {0.3f, 0.68f, 0.97f}, 0.15f, 0.15f},
          {"green of the start button", {0.39f, 0.87f, 0.09f}, 0.12f, 0.002f}}},
        // The championship map over the beach backdrop of the first grand prix.
        {"LevelSelect",
         0.7,
         {{"orange of the race button", {1.0f, 0.57f, 0.0f}, 0.12f, 0.005f},
          {"gold of the first cup", {1.0f, 0.84f, 0.31f}, 0.1f, 0.002f},
          {"navy outlines", {0.106f, 0.165f, 0.255f}, 0.08f, 0.01f},
          {"sky", {0.3f, 0.68f, 0.97f}, 0.15f, 0.05f}}},
    };
    // A folder of this run's own: another checkout's tests may be taking the same pictures now.
    const TempFolder shots;
    for (const SceneCase& c : cases) {
        const std::filesystem::path shot = shots / (std::string(c.scene) + ".png");
        Application::ClearQuitRequest();
        {
            World world;
            GameServices::Start(world);
            RegisterGameScenes();
            WindowLoopOptions options;
            options.firstScene = c.scene;
            options.screenshotPath = shot.string();
            options.screenshotAtSeconds = c.atSeconds;
            options.maxFrames = 600;
            EXPECT_EQ(WindowLoop(options).Run(world), 0) << c.scene;
        }
        Application::ClearQuitRequest();

        const auto image = PixelImage::LoadPng(shot);
        ASSERT_TRUE(image.has_value()) << c.scene;
        EXPECT_EQ(image->width, 1280) << c.scene;
        EXPECT_EQ(image->height, 720) << c.scene;
        for (const ExpectedColour& colour : c.colours) {
            EXPECT_GT(image->ShareNear(colour.color, colour.tolerance), colour.minimumShare)
                << c.scene << ": " << colour.what;
        }
        EXPECT_LT(image->ShareNear({1, 0, 1}, 0.05f), 0.0001f) << c.scene << ": no missing art";
    }
}
