#include <gtest/gtest.h>

#include "engine/platform/Translations.hpp"
#include "engine/ui/Text.hpp"
#include "race/BikePhysics.hpp"
#include "race/SpinChecker.hpp"
#include "screens/InfoPopup.hpp"
#include "screens/OptionsPanel.hpp"
#include "base/PlayerSettings.hpp"
#include "support/GameScenesFixture.hpp"

namespace {

const std::string PANEL = "PausePopupCanvas/OptionsPanel/Box/";

class OwnKeyTest : public GameScenesTest {
protected:
    void TearDown() override {
        GameScenesTest::TearDown();
        Input::SetBoundKey("");
        Input::SetBoundGamepadButton(-1);
        Translations::ResetForTests();
    }
    void OpenOptions() {
        SaveSystem::Instance().GetState().TUTORIAL_COMPLETE = true;
        Load("LevelSelect");
        StepSeconds(1);
        Click(Object("LevelSelectCanvas/SettingsButton"));
        StepSeconds(0.7f);
        Click(Object("PauseCanvas/PauseMenu/Box/Options"));
        StepSeconds(0.7f);
    }
    // As the window reports a key going down: named, and the bound key when it is the chosen one.
    void PressNamedKey(const char* name) {
        input.pressedKeyName = name;
        StepFrames(1);
    }
};

// A key chosen in the options is kept and rides a race: throttle on the ground, the flip in the air.
TEST_F(OwnKeyTest, AKeyChosenInTheOptionsRidesTheRace) {
    ASSERT_NO_FATAL_FAILURE(OpenOptions());
    auto& panel = *Find<OptionsPanel>(true);
    EXPECT_EQ(Object(PANEL + "ButtonKey").GetComponent<Text>()->text, Translations::Get("NO_OWN_KEY"));
    Click(Object(PANEL + "ChooseKey"));
    ASSERT_TRUE(panel.IsChoosingKey());
    EXPECT_EQ(Object(PANEL + "ButtonKey").GetComponent<Text>()->text, Translations::Get("PRESS_A_KEY"));
    PressKey(Key::Escape);
    EXPECT_FALSE(panel.IsChoosingKey()) << "Escape cancels the choice";
    EXPECT_TRUE(panel.IsOpen()) << "and leaves the panel open";
    EXPECT_EQ(PlayerSettings::ButtonKey(), "");

    Click(Object(PANEL + "ChooseKey"));
    PressNamedKey("W");
    EXPECT_FALSE(panel.IsChoosingKey());
    EXPECT_EQ(Object(PANEL + "ButtonKey").GetComponent<Text>()->text, "W");
    SettingsStore::ResetForTests();
    EXPECT_EQ(PlayerSettings::ButtonKey(), "W") << "kept in the settings file";
    EXPECT_EQ(Input::BoundKey(), "W") << "handed to the input";

    Load("Game");
    auto* race = Find<GameController>();
    ASSERT_TRUE(StepUntil([&] { return race->IsRaceStarted(); }, 8));
    input.PressKey(Key::Bound);
    StepSeconds(2);
    auto& physics = *race->Player()->GetComponent<BikePhysics>();
    EXPECT_GT(physics.GetMoveSpeed(), 0) << "the chosen key drives";
    int turns = 0;
    ASSERT_TRUE(StepUntil([&] { return !physics.IsGrounded(); }, 20)) << "a jump";
    StepUntil([&] {
        turns = std::max(turns, race->Player()->GetComponent<SpinChecker>()->Spins());
        return turns > 0;
    }, 3);
    EXPECT_GT(turns, 0) << "and flips in the air";
    input.ReleaseKey(Key::Bound);
    StepFrames(2);
    EXPECT_FALSE(physics.IsSpinning()) << "letting it go lets go";
}

// The controls help page says which keys ride: the player's own key and gamepad button beside
// the ones every player has, as chosen a moment ago in the options of the same menu, in every
// language; without them, the plain captions.
TEST_F(OwnKeyTest, TheControlsHelpPageNamesTheKeyAndButtonChosenInTheOptions) {
    struct Case {
        const char* language;
        const char* keyboard;
        const char* gamepad;
    };
    const Case cases[] = {
        {"en", "Keyboard: Space, Up or Q", "Gamepad: A or button 3"},
        {"es", "Teclado: espacio, arriba o Q", "Mando: A o el botón 3"},
        {"zh-Hans", "键盘：空格、上方向键或Q", "手柄：A键或3号键"},
    };
    const std::string help = "PausePopupCanvas/InfoPopup/Box/";
    const auto openControlsPage = [&] {
        Click(Object("PauseCanvas/PauseMenu/Box/Help"));
        StepSeconds(0.7f);
        for (int page = 1; page < InfoPopup::PAGE_COUNT; ++page) Click(Object(help + "Next"));
    };
    const auto caption = [&](int device) { return Object(help + "page4/Caption" + std::to_string(device)).GetComponent<Text>()->text; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        PlayerSettings::SetButtonKey("");
        PlayerSettings::SetButtonGamepad(-1);
        Translations::SetLanguage(c.language);
        ASSERT_NO_FATAL_FAILURE(OpenOptions());
        PressKey(Key::Escape);
        StepSeconds(0.7f);
        openControlsPage();
        EXPECT_EQ(caption(1), Translations::Get("HELP_KEYBOARD"));
        EXPECT_EQ(caption(4), Translations::Get("HELP_GAMEPAD"));
        PressKey(Key::Escape);
        StepSeconds(0.7f);

        Click(Object("PauseCanvas/PauseMenu/Box/Options"));
        StepSeconds(0.7f);
        Click(Object(PANEL + "ChooseKey"));
        PressNamedKey("Q");
        Click(Object(PANEL + "ChooseKey"));
        input.pressedGamepadButton = 3;
        StepFrames(1);
        ASSERT_EQ(PlayerSettings::ButtonGamepad(), 3);
        // The back key is the panel's again a frame after a choice.
        StepFrames(2);
        PressKey(Key::Escape);
        StepSeconds(0.7f);
        openControlsPage();
        EXPECT_EQ(caption(1), c.keyboard);
        EXPECT_EQ(caption(4), c.gamepad);
        EXPECT_EQ(caption(2), Translations::Get("HELP_MOUSE")) << "the mouse and touch have no own button";
    }

    // The first race's help button opens the same pages, naming them too.
    SettingsStore::DeleteKey(GameController::TUTORIAL_KEY);
    Load("Game");
    ASSERT_TRUE(StepUntil([&] { return Object("RaceCanvas/HelpButton").ActiveSelf(); }, 2));
    Click(Object("RaceCanvas/HelpButton"));
    ASSERT_TRUE(Object("PausePopupCanvas/InfoPopup").GetComponent<InfoPopup>()->IsOpen());
    EXPECT_EQ(Object("PausePopupCanvas/InfoPopup/Box/page4/Caption1").GetComponent<Text>()->text, "键盘：空格、上方向键或Q");
}

}  // namespace
