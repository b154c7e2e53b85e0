#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/SystemLanguage.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/render/TextRasterizer.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "raceflow/GameController.hpp"
#include "hud/WinnerList.hpp"
#include "screens/OptionsPanel.hpp"
#include "base/PlayerSettings.hpp"
#include "support/SceneTextsFixture.hpp"

namespace {

const std::string PANEL = "PausePopupCanvas/OptionsPanel";

// Where a text's pixels land in its rect, found by scanning the raster the text is drawn from.
struct Ink {
    bool isAny = false;
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

// The larger-text setting, turned on as a player does and seen on the screens as they are built.
class LargerTextTest : public SceneTextsFixture {
protected:
    void SetUp() override {
        SceneTextsFixture::SetUp();
        SaveSystem::Instance().GetState().TUTORIAL_COMPLETE = true;
    }

    void OpenOptions(const std::string& settingsButton) {
        Click(Object(settingsButton));
        StepSeconds(0.7f);
        Click(Object("PauseCanvas/PauseMenu/Box/Options"));
        StepSeconds(0.7f);
        ASSERT_TRUE(Find<OptionsPanel>(true)->IsOpen());
    }
    void CloseOptionsAndMenu() {
        PressKey(Key::Escape);
        StepSeconds(0.7f);
        PressKey(Key::Escape);
        StepSeconds(0.7f);
    }

    // The pixel size a text of the active scene is drawn at, hidden screens laid out as they show.
    [[nodiscard]] int DrawnSize(std::string_view path) const {
        Text& text = *Object(path).GetComponent<Text>();
        Canvas& canvas = *text.Object().GetComponentInParent<Canvas>();
        canvas.Layout(true);
        return text.DrawnStyle(canvas).pixelSize;
    }

    // The text's ink, placed in its rect as drawing places the raster, in canvas units from the
    // rect's top-left (y down).
    static Ink InkOf(Text& text, const Canvas& canvas) {
        const TextStyle style = text.DrawnStyle(canvas);
        bool hasFont = true;
        SDL_Surface* raster = TextRasterizer::RenderSurface(text.text, style, hasFont);
        Ink ink;
        if (!raster) return ink;
        int left = raster->w, right = -1, top = raster->h, bottom = -1;
        const auto* bytes = static_cast<const uint8_t*>(raster->pixels);
        for (int y = 0; y < raster->h; ++y) {
            for (int x = 0; x < raster->w; ++x) {
                if (bytes[y * raster->pitch + x * 4 + 3] < 8) continue;
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
        }
        const float scale = canvas.ScaleFactor();
        const UIRect room = text.Object().GetComponent<RectTransform>()->LocalRect();
        const float width = static_cast<float>(raster->w) / scale;
        const float height = static_cast<float>(raster->h) / scale;
        SDL_FreeSurface(raster);
        if (right < 0) return ink;
        float x0 = 0;
        if (text.horizontalAlign == HorizontalAlign::Center) x0 = (room.width - width) * 0.5f;
        if (text.horizontalAlign == HorizontalAlign::Right) x0 = room.width - width;
        float y0 = 0;
        if (text.verticalAlign == VerticalAlign::Middle) y0 = (room.height - height) * 0.5f;
        if (text.verticalAlign == VerticalAlign::Bottom) y0 = room.height - height;
        ink.isAny = true;
        ink.left = x0 + static_cast<float>(left) / scale;
        ink.right = x0 + static_cast<float>(right) / scale;
        ink.top = y0 + static_cast<float>(top) / scale;
        ink.bottom = y0 + static_cast<float>(bottom) / scale;
        return ink;
    }

    // Every text of the active scene, hidden ones too, keeps its ink inside its rect (a pixel's
    // rounding either way).
    void ExpectEveryTextInsideItsBox(const std::string& where) {
        for (Canvas* canvas : world->FindObjectsOfType<Canvas>(true)) canvas->Layout(true);
        for (Text* text : SceneTexts()) {
            const Canvas* canvas = text->Object().GetComponentInParent<Canvas>();
            const auto* rect = text->Object().GetComponent<RectTransform>();
            // A text field's line scrolls inside its field.
            if (!canvas || !rect || text->text.empty() || text->Object().Parent()->GetComponent<InputField>()) continue;
            const Ink ink = InkOf(*text, *canvas);
            if (!ink.isAny) continue;
            const UIRect room = rect->LocalRect();
            constexpr float SLACK = 1.5f;
            EXPECT_TRUE(ink.left >= -SLACK && ink.right <= room.width + SLACK && ink.top >= -SLACK &&
                        ink.bottom <= room.height + SLACK)
                << where << ", " << PathOf(*text) << " \"" << text->text << "\" at " << text->DrawnStyle(*canvas).pixelSize
                << " px: ink from (" << ink.left << ", " << ink.top << ") to (" << ink.right << ", " << ink.bottom
                << ") in a rect of " << room.width << " x " << room.height;
        }
    }
};

}  // namespace

// Turned on in Options, the texts of the screen showing are drawn 1.3 times as large at once, so
// are those of the next screens (map, garage, shop, help, race, results), and the setting is kept
// in the settings file; turned off, they are back as laid out.
TEST_F(LargerTextTest, TurnedOnInOptionsItEnlargesEveryScreensTextsAndIsKept) {
    UseLanguage("en");
    Load("LevelSelect");
    StepSeconds(1);
    const std::string options = PANEL + "/Box/ReducedMotion/Label";
    EXPECT_EQ(DrawnSize(options), 26) << "as laid out";
    ASSERT_NO_FATAL_FAILURE(OpenOptions("LevelSelectCanvas/SettingsButton"));
    Click(Object(PANEL + "/Box/LargerText"));
    EXPECT_TRUE(PlayerSettings::IsLargerText());
    EXPECT_EQ(Object(PANEL + "/Box/LargerText/Toggle").GetComponent<Image>()->sprite.texture,
              Sprite::Load("ui/toggle_tick").texture);
    // 26 x 1.3 = 33.8.
    EXPECT_EQ(DrawnSize(options), 34) << "the panel showing, at once";
    SettingsStore::ResetForTests();
    EXPECT_TRUE(PlayerSettings::IsLargerText()) << "read back from the settings file";
    CloseOptionsAndMenu();

    // A text of each kind of screen, each with room to grow: font size, then drawn size (x 1.3).
    const struct {
        const char* scene;
        const char* path;
        int laidOut;
        int drawn;
    } cases[] = {
        {"LevelSelect", "LevelSelectCanvas/Garage/SelectButton/Label", 32, 42},
        {"LevelSelect", "MapPopupCanvas/CCUpgradeScreen/Box/Ok/Label", 36, 47},
        {"LevelSelect", "LevelSelectCanvas/Garage/StatPanel/Bars/Statbar_accel/Name", 20, 26},
        {"LevelSelect", "MapPopupCanvas/VideoQuestion/Box/Later/Label", 32, 42},
        {"LevelSelect", "PauseCanvas/PauseMenu/Box/MusicCaption", 24, 31},
        {"Game", "RaceCanvas/PlayText", 52, 68},
        {"Game", "RaceCanvas/CrashPopup/Continue/Label", 30, 39},
        {"Game", "ResultsCanvas/WinnerList/Box/CoinCounter/RaceLabel", 24, 31},
        {"Game", "PausePopupCanvas/InfoPopup/Box/page1/Title", 40, 52},
    };
    for (const bool isLarger : {true, false}) {
        PlayerSettings::SetLargerText(isLarger);
        for (const auto& c : cases) {
            Load(c.scene);
            StepSeconds(0.5f);
            EXPECT_EQ(DrawnSize(c.path), isLarger ? c.drawn : c.laidOut) << c.scene << ", " << c.path;
        }
    }
}

// With larger text on, no text of any scene, hidden popups and end screens included, leaves its box
// in any language: the long Spanish lines and the Chinese glyphs grow only as far as their boxes
// let them, and a line too long for its box at its own size is shrunk to fit.
TEST_F(LargerTextTest, NoTextLeavesItsBoxInAnyLanguage) {
    for (const bool isLarger : {true, false}) {
        PlayerSettings::SetLargerText(isLarger);
        for (const char* code : {"en", "es", "zh-Hans"}) {
            UseLanguage(code);
            for (const char* scene : {"MainMenu", "LevelSelect", "Game"}) {
                Load(scene);
                StepSeconds(1);
                ExpectEveryTextInsideItsBox(std::string(code) + ", " + scene + (isLarger ? ", larger text" : ""));
            }
        }
    }
}

// The results of a finished race, with the longest name a player can type, in the longest
// language and in Chinese: each row's texts stay in their row.
TEST_F(LargerTextTest, TheResultsOfARaceStayInTheirBoxesWithTheLongestName) {
    PlayerSettings::SetLargerText(true);
    GameScene::SetAutoplay(true);
    for (const char* code : {"es", "zh-Hans"}) {
        SCOPED_TRACE(code);
        UseLanguage(code);
        SaveSystem::Instance().GetState().PLAYER_NAME = "WWWWWWWWWWWWWWWW";
        LevelController::ResetForTests();
        Load("Game");
        ASSERT_TRUE(StepUntil([&] { return Find<GameController>()->IsPlayerFinished(); }, 150));
        // The rows have slid in and the coins are counted.
        StepSeconds(8);
        ASSERT_NE(Find<WinnerList>(), nullptr) << "the results show";
        const std::vector<Text*> texts = SceneTexts();
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const Text* text) {
            return text->text == "WWWWWWWWWWWWWWWW" && text->Object().ActiveInHierarchy();
        })) << "the player's row shows the name";
        ExpectEveryTextInsideItsBox(std::string("results, ") + code);
    }
}

// The labels drawn in the race world grow too where their lane leaves them room: the riders' names
// and the flip cue's count and "let go", at once when switched in the race's own options and on
// the bikes of the next race. The flying turn count, which grows to five times its size anyway,
// stays as it is.
TEST_F(LargerTextTest, TheRaceWorldsNamesAndFlipCueGrowWithLargerText) {
    UseLanguage("en");
    Load("Game");
    ASSERT_TRUE(StepUntil([&] { return Find<GameController>()->IsRaceStarted(); }, 10));
    const auto label = [&](const GameObject& bike, const char* child) {
        return bike.FindChild(child)->GetComponent<TextRenderer>()->DrawnPixelSize();
    };
    // Laid out at 40, 64, 58 and 24; 40 x 1.3 = 52, 64 x 1.3 = 83.2, 58 x 1.3 = 75.4.
    const auto expectSizes = [&](bool isLarger, const std::string& when) {
        const GameController& race = *Find<GameController>();
        for (const Ref<GameObject>& bike : race.Bikes()) {
            EXPECT_EQ(label(*bike, "Name"), isLarger ? 52 : 40) << when << ", " << bike->Name();
            EXPECT_EQ(label(*bike, "SpinCounter"), 24) << when << ", " << bike->Name();
        }
        EXPECT_EQ(label(*race.Player(), "TurnCount"), isLarger ? 83 : 64) << when;
        EXPECT_EQ(label(*race.Player(), "LetGo"), isLarger ? 75 : 58) << when;
    };
    expectSizes(false, "as laid out");
    PressKey(Key::Escape);
    StepSeconds(0.7f);
    Click(Object("PauseCanvas/PauseMenu/Box/Options"));
    StepSeconds(0.7f);
    Click(Object(PANEL + "/Box/LargerText"));
    expectSizes(true, "switched on in the race");
    Load("Game");
    ASSERT_TRUE(StepUntil([&] { return Find<GameController>()->IsRaceStarted(); }, 10));
    expectSizes(true, "the next race");
}
