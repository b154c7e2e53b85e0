#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/DesktopAdBridge.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/TextRasterizer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "screens/LevelSelectController.hpp"
#include "screens/PauseMenu.hpp"
#include "screens/ScreenTransitioner.hpp"
#include "screens/TimedLootCrate.hpp"
#include "engine/ui/Text.hpp"
#include "support/GameScenesFixture.hpp"
#include "track/EnvironmentDecider.hpp"

namespace {

struct WindowSize {
    float width, height;
};

std::string Name(WindowSize size) {
    return std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height));
}

}  // namespace

// The map and its panels laid out for the window as it is, at the sizes players give it and after
// it changes: what the map shows is whole and inside the window, the race button in the middle,
// and the garage waits wholly out of sight below.
class WindowSizeLayoutTest : public GameScenesTest {
protected:
    void SetUp() override {
        GameScenesTest::SetUp();
        EnvironmentDecider::ResetEnvSequence();
        SettingsStore::SetInt(LevelSelectController::REVIEWED_KEY, 1);
        SaveSystem::Instance().GetState().TUTORIAL_COMPLETE = true;
        // No interstitial over the garage: the back key goes to the garage itself.
        SettingsStore::SetString(DesktopAdBridge::AVAILABILITY_KEY, "unavailable");
    }
    void TearDown() override {
        GameScenesTest::TearDown();
        Graphics::SetHeadlessScreenSize({1280, 720});
        EnvironmentDecider::ResetEnvSequence();
    }

    Canvas& MapCanvas() const { return *Object("LevelSelectCanvas").GetComponent<Canvas>(); }
    UIRect RectOf(std::string_view path) const {
        Object(path).GetComponentInParent<Canvas>()->Layout();
        return Object(path).GetComponent<RectTransform>()->WorldRect();
    }
    static bool IsInside(const UIRect& inner, const UIRect& outer) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.XMax() <= outer.XMax() + 0.5f &&
               inner.YMax() <= outer.YMax() + 0.5f;
    }

    void CheckTheMap(WindowSize size) {
        SCOPED_TRACE(Name(size));
        const UIRect window = MapCanvas().Rect();
        for (const char* shown : {"LevelSelectCanvas/RaceButton", "LevelSelectCanvas/GarageButton", "LevelSelectCanvas/Balance",
                                  "LevelSelectCanvas/SettingsButton", "LevelSelectCanvas/TimedLootCrate",
                                  "LevelSelectCanvas/Strip"}) {
            EXPECT_TRUE(IsInside(RectOf(shown), window)) << shown << " is cut off";
        }
        const UIRect race = RectOf("LevelSelectCanvas/RaceButton");
        EXPECT_NEAR(race.Center().x, window.width / 2, 0.5f) << "the race button in the middle";
        EXPECT_LE(RectOf("LevelSelectCanvas/Garage").YMax(), window.y + 0.5f) << "the garage peeks in under the map";
    }
};

TEST_F(WindowSizeLayoutTest, TheMapAndItsPanelsFitEveryWindowAndFollowItsChanges) {
    const std::vector<WindowSize> sizes{{1280, 720}, {1152, 648}, {1280, 400}, {700, 600}, {800, 600}, {1920, 1080},
                                        {2560, 1080}};
    for (const WindowSize size : sizes) {
        Graphics::SetHeadlessScreenSize({size.width, size.height});
        Load("LevelSelect");
        StepFrames(3);
        CheckTheMap(size);

        // The settings panel opens whole.
        Click(Object("LevelSelectCanvas/SettingsButton"));
        StepSeconds(0.7f);
        ASSERT_TRUE(Find<PauseMenu>(true)->IsOpen()) << Name(size);
        EXPECT_TRUE(IsInside(RectOf("PauseCanvas/PauseMenu/Box"), Object("PauseCanvas").GetComponent<Canvas>()->Rect()))
            << Name(size) << ": the settings box is cut off";
        PressKey(Key::Escape);
        StepSeconds(0.7f);
    }

    // The window changes under a map already built (full screen and back): the map follows it.
    Graphics::SetHeadlessScreenSize({1280, 720});
    Load("LevelSelect");
    StepFrames(3);
    for (const WindowSize size : sizes) {
        Graphics::SetHeadlessScreenSize({size.width, size.height});
        StepFrames(2);
        CheckTheMap(size);
    }

    // And the garage, opened in one size and left in another, comes back to a whole map.
    Click(Object("LevelSelectCanvas/GarageButton"));
    StepSeconds(1.5f);
    ASSERT_TRUE(Find<ScreenTransitioner>()->IsShowingBikeSelect());
    EXPECT_TRUE(IsInside(RectOf("LevelSelectCanvas/Garage/BikeGrid"), MapCanvas().Rect()));
    Graphics::SetHeadlessScreenSize({1152, 648});
    StepFrames(2);
    EXPECT_TRUE(IsInside(RectOf("LevelSelectCanvas/Garage/BikeGrid"), MapCanvas().Rect()));
    PressKey(Key::Escape);
    StepSeconds(1.5f);
    CheckTheMap({1152, 648});
}

// The free crate's words while the next one is on its way ("Caja en camino", "Siguiente en
// 07:59:59") stay on the screen in every language: each line drawn within its own rect, and the
// rects inside the window at its left edge.
TEST_F(WindowSizeLayoutTest, TheFreeCratesWordsStayOnTheScreenInEveryLanguage) {
    SaveSystem::Instance().GetState().LAST_TIMED_LOOTCRATE_TIMESTAMP = TimedLootCrate::GetTimestamp();
    for (const char* code : {"en", "es", "zh-Hans"}) {
        SCOPED_TRACE(code);
        SystemLanguage::SetOverride(code);
        Translations::ResetForTests();
        Load("LevelSelect");
        StepFrames(2);
        const UIRect window = MapCanvas().Rect();
        for (const char* path : {"LevelSelectCanvas/TimedLootCrate/Caption", "LevelSelectCanvas/TimedLootCrate/Time"}) {
            const Text& shown = *Object(path).GetComponent<Text>();
            ASSERT_FALSE(shown.text.empty()) << path;
            EXPECT_TRUE(IsInside(RectOf(path), window)) << path << " is cut off";
            TextStyle drawn;
            drawn.fontName = shown.fontName;
            drawn.pixelSize = static_cast<int>(shown.fontSize);
            drawn.material = shown.material;
            const auto texture = TextRasterizer::Render(shown.text, drawn);
            ASSERT_NE(texture, nullptr);
            EXPECT_LE(static_cast<float>(texture->Width()), RectOf(path).width) << "\"" << shown.text << "\" runs past its rect";
        }
    }
    SystemLanguage::ClearOverride();
    Translations::ResetForTests();
}
