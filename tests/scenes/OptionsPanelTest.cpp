/*
 * Changes the comfort settings by clicking through the real scenes, then checks each one where it
 * takes effect: on the mixer's groups, in the settings file, on the race camera and in the drawn
 * text. The tests share one helper that goes from the splash to the map, opens the pause menu
 * there and opens the options panel over it. The others press buttons inside that open panel, so
 * they depend on it having run first. The StepSeconds waits let a popup finish scaling in before
 * the next click.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/SoundManager.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioMixerGroup.hpp"
#include "engine/core/Math.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/render/TextRasterizer.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "presentation/CamShake.hpp"
#include "race/BikePhysics.hpp"
#include "screens/OptionsPanel.hpp"
#include "screens/PauseMenu.hpp"
#include "base/PlayerSettings.hpp"
#include "support/GameScenesFixture.hpp"

namespace {

const std::string PANEL = "PausePopupCanvas/OptionsPanel";

// The comfort settings, changed in the panel as a player does and seen where they take effect.
class OptionsPanelTest : public GameScenesTest {
protected:
    void SetUp() override {
        GameScenesTest::SetUp();
        // Goes into the live save state before any test loads a scene, so every scene here finds
        // the tutorial already done.
        SaveSystem::Instance().GetState().TUTORIAL_COMPLETE = true;
    }

    // An ASSERT inside a helper returns only from the helper, which is why callers wrap this in
    // ASSERT_NO_FATAL_FAILURE; without that a test would go on clicking in a panel that never
    // opened.
    void OpenOptionsOnTheMap() {
        Load("MainMenu");
        StepSeconds(1);
        Click(Object("SplashCanvas/startBtn"));
        ASSERT_TRUE(StepUntil([&] { return SceneName() == "LevelSelect"; }, 3));
        StepSeconds(1);
        Click(Object("LevelSelectCanvas/SettingsButton"));
        StepSeconds(0.7f);
        Click(Object("PauseCanvas/PauseMenu/Box/Options"));
        StepSeconds(0.7f);
        ASSERT_TRUE(Find<OptionsPanel>(true)->IsOpen());
    }
    // The name is looked up below the panel's Box, so the panel must be open; each repeat is a
    // full click of its own.
    void Press(const std::string& button, int times = 1) {
        for (int i = 0; i < times; ++i) Click(Object(PANEL + "/Box/" + button));
    }
    // The group found is used at once, so the name has to be one the mixer knows.
    static float GroupVolume(std::string_view group) {
        return SoundManager::Instance()->mixer->FindGroup(group)->Volume();
    }
    // Reads the level from what the player sees, not from the settings: a step counts as lit when
    // its image uses the same texture as the filled block, so the row's pictures are checked along
    // with the value.
    [[nodiscard]] int LitSteps(const std::string& row) const {
        const Sprite lit = Sprite::Load("ui/block_fill");
        int count = 0;
        for (int i = 0; i < PlayerSettings::VOLUME_STEPS; ++i) {
            if (Object(PANEL + "/Box/" + row + "Step" + std::to_string(i)).GetComponent<Image>()->sprite.texture == lit.texture) {
                ++count;
            }
        }
        return count;
    }
};

// Each step of a volume is heard on its mixer group at once, kept in the settings file and held
// to its ends; the ducking of the results never undoes it.
TEST_F(OptionsPanelTest, TheVolumesReachTheirMixerGroupsAndAreKept) {
    ASSERT_NO_FATAL_FAILURE(OpenOptionsOnTheMap());
    EXPECT_EQ(LitSteps("Music"), 10);
    EXPECT_FLOAT_EQ(GroupVolume(SoundManager::PLAYER_MUSIC_GROUP), 1);
    // Gain is the square of the lit share: 5 of 10 steps give 0.5 * 0.5 = 0.25, and the 2 steps
    // further down give 0.2 * 0.2 = 0.04.
    Press("MusicDown", 5);
    EXPECT_EQ(LitSteps("Music"), 5);
    // Half the steps: a quarter of the gain.
    EXPECT_FLOAT_EQ(GroupVolume(SoundManager::PLAYER_MUSIC_GROUP), 0.25f);
    EXPECT_FLOAT_EQ(GroupVolume(SoundManager::PLAYER_EFFECTS_GROUP), 1) << "the effects keep theirs";
    // Two presses more than there are steps. The surplus must not be stored, or the two presses up
    // that follow would only bring the level back to 0.
    Press("EffectsDown", 12);
    EXPECT_EQ(LitSteps("Effects"), 0);
    EXPECT_FLOAT_EQ(GroupVolume(SoundManager::PLAYER_EFFECTS_GROUP), 0) << "silent, and no lower";
    Press("EffectsUp", 2);
    EXPECT_FLOAT_EQ(GroupVolume(SoundManager::PLAYER_EFFECTS_GROUP), 0.04f);

    // Drops the values held in memory, so the reads below have to come from the file.
    SettingsStore::ResetForTests();
    EXPECT_EQ(PlayerSettings::MusicVolumeSteps(), 5) << "read back from the settings file";
    EXPECT_EQ(PlayerSettings::EffectsVolumeSteps(), 2);

    SoundManager::Instance()->OnShowWinnerList();
    StepSeconds(1.5f);
    // Ducking and the player's level sit on two different groups, so the first can change without
    // overwriting the second.
    EXPECT_FLOAT_EQ(GroupVolume("Music"), 0.5f) << "the results duck the music";
    EXPECT_FLOAT_EQ(GroupVolume(SoundManager::PLAYER_MUSIC_GROUP), 0.25f) << "and leave the player's level";

    PressKey(Key::Escape);
    StepSeconds(0.7f);
    EXPECT_FALSE(Find<OptionsPanel>(true)->IsOpen());
    EXPECT_TRUE(Find<PauseMenu>(true)->IsOpen()) << "Escape goes back to the settings";
    PressKey(Key::Escape);
    StepSeconds(0.7f);
    EXPECT_FALSE(Find<PauseMenu>(true)->IsOpen());
    EXPECT_EQ(SceneName(), "LevelSelect");
}

// The player's crash shakes the camera and flashes the bike; with reduced motion neither.
TEST_F(OptionsPanelTest, ReducedMotionHoldsTheCameraStillAndTheBikeUnflashedWhenThePlayerCrashes) {
    for (const bool isReduced : {false, true}) {
        SCOPED_TRACE(isReduced ? "reduced motion" : "full motion");
        ASSERT_NO_FATAL_FAILURE(OpenOptionsOnTheMap());
        // The button toggles, so it is pressed only when the setting differs from the one this
        // round needs.
        if (PlayerSettings::IsReducedMotion() != isReduced) Press("ReducedMotion");
        EXPECT_EQ(PlayerSettings::IsReducedMotion(), isReduced);
        Load("Game");
        auto* race = Find<GameController>();
        ASSERT_TRUE(StepUntil([&] { return race->IsRaceStarted(); }, 8));
        auto& physics = *race->Player()->GetComponent<BikePhysics>();
        // The bike has to stand on the track before it is turned upside down by half a circle, so
        // that the crash follows within the second allowed.
        ASSERT_TRUE(StepUntil([&] { return physics.IsGrounded(); }, 2));
        physics.SetAngle(Math::PI);
        ASSERT_TRUE(StepUntil([&] { return physics.IsCrashed(); }, 1));
        float shake = 0;
        float flash = 0;
        const auto* sprite = race->Player()->FindChild("Sprite")->GetComponent<SpriteRenderer>();
        // The condition never holds on purpose: StepUntil then runs for its whole second and the
        // peaks are collected on the way. One reading at the end could miss a shake that had
        // already died down.
        StepUntil([&] {
            shake = std::max(shake, Find<CamShake>()->GetAmplitude());
            flash = std::max(flash, sprite->color.a);
            return false;
        }, 1);
        if (isReduced) {
            EXPECT_EQ(shake, 0);
            EXPECT_EQ(flash, 0);
        } else {
            EXPECT_GT(shake, 0);
        }
    }
}

}  // namespace

// The key shown beside Change, as the panel draws it, stays in its own room in every language.
TEST_F(OptionsPanelTest, TheShownKeyStaysClearOfTheChangeButtonInEveryLanguage) {
    for (const char* code : {"en", "es", "zh-Hans"}) {
        SCOPED_TRACE(code);
        // The language must be in place before the scenes load, since the panel's texts are
        // compared with the translations of that language.
        SystemLanguage::SetOverride(code);
        Translations::ResetForTests();
        ASSERT_NO_FATAL_FAILURE(OpenOptionsOnTheMap());
        GameObject& shownObject = Object(PANEL + "/Box/ButtonKey");
        const Text& shown = *shownObject.GetComponent<Text>();
        EXPECT_EQ(shown.text, Translations::Get("NO_OWN_KEY"));
        const Vec2 room = shownObject.GetComponent<RectTransform>()->sizeDelta;
        TextStyle drawn;
        drawn.fontName = shown.fontName;
        drawn.pixelSize = static_cast<int>(shown.fontSize);
        // The text is rendered again with the panel's own font, size and wrapping, and the picture
        // is measured. An unwrapped text comes out as wide as it needs, so the width check catches
        // it; a wrapped one grows downwards and is caught by the height.
        if (shown.wraps) drawn.wrapWidth = static_cast<int>(room.x);
        const auto texture = TextRasterizer::Render(shown.text, drawn);
        ASSERT_NE(texture, nullptr);
        EXPECT_LE(static_cast<float>(texture->Width()), room.x);
        EXPECT_LE(static_cast<float>(texture->Height()), room.y);
    }
    // The override and the loaded texts are static and would otherwise carry over into the next
    // test.
    SystemLanguage::ClearOverride();
    Translations::ResetForTests();
}
