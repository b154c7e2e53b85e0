#include <gtest/gtest.h>

#include "engine/platform/Translations.hpp"
#include "engine/ui/Text.hpp"
#include "race/BikePhysics.hpp"
#include "race/SpinChecker.hpp"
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

}  // namespace
