/*
 * Plays the Game scene as a player who has not been taught yet and checks the lesson around the
 * first jump: its prompts, the time scale it sets, and that it ends and stays away afterwards.
 * LoadFirstRace clears the taught mark, loads the scene and fills the three pointers, so a test
 * calls it before reading them; the two tests that load the scene themselves set only race. From
 * there the tests step the world until a state is reached, with a time limit on the wait, and read
 * the result through Prompt and TimeScale.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/Translations.hpp"
#include "engine/ui/Text.hpp"
#include "race/BikePhysics.hpp"
#include "race/FirstJumpLesson.hpp"
#include "race/SpinChecker.hpp"
#include "hud/UIController.hpp"
#include "screens/InfoPopup.hpp"
#include "screens/PauseMenu.hpp"
#include "support/GameScenesFixture.hpp"

namespace {

// The very first race, as a new player meets it through the real scene.
class FirstRaceLessonTest : public GameScenesTest {
protected:
    // They point into the loaded scene, so a test that loads again has to look them up again.
    GameController* race = nullptr;
    FirstJumpLesson* lesson = nullptr;
    BikePhysics* physics = nullptr;

    // The mark is deleted before the load, so that the race comes up as one still to be taught. It
    // returns void because the fatal asserts need that.
    void LoadFirstRace() {
        SettingsStore::DeleteKey(GameController::TUTORIAL_KEY);
        Load("Game");
        race = Find<GameController>();
        ASSERT_NE(race, nullptr);
        // The components can be fetched only once the bikes are set up and the player's is known.
        ASSERT_TRUE(StepUntil([&] { return race->IsBikesSetUp() && race->Player(); }, 5));
        physics = race->Player()->GetComponent<BikePhysics>();
        lesson = Find<FirstJumpLesson>();
        ASSERT_TRUE(physics && lesson);
    }
    // Gives an empty string while the panel is hidden, whatever text it last held, so comparing
    // with "" means that no prompt shows.
    [[nodiscard]] std::string Prompt() const {
        const GameObject& panel = Object("RaceCanvas/Lesson");
        return panel.ActiveSelf() ? Object("RaceCanvas/Lesson/Prompt").GetComponent<Text>()->text : std::string();
    }
    [[nodiscard]] float TimeScale() const { return world->time.timeScale; }
};

TEST_F(FirstRaceLessonTest, TheFirstRaceOpensOnTheCountdownWithTheHelpPagesOnePressAway) {
    LoadFirstRace();
    StepSeconds(1);
    EXPECT_FALSE(Object("PausePopupCanvas/InfoPopup").ActiveSelf()) << "no pages of help before the race";
    EXPECT_EQ(world->ActiveScene().Find("RaceCanvas/InfoPopup"), nullptr);
    EXPECT_EQ(Prompt(), Translations::Get("LESSON_HOLD_START"));
    // The 0 is the fallback for a missing key, so a 1 can come only from a stored mark.
    EXPECT_EQ(SettingsStore::GetInt(GameController::TUTORIAL_KEY, 0), 1) << "taught once";
    EXPECT_TRUE(StepUntil([&] { return race->IsRaceStarted(); }, 5)) << "the countdown runs by itself";

    Click(Object("RaceCanvas/HelpButton"));
    auto& help = *Object("PausePopupCanvas/InfoPopup").GetComponent<InfoPopup>();
    EXPECT_TRUE(help.IsOpen()) << "one press opens the help pages";
    EXPECT_EQ(TimeScale(), 0) << "the race waits behind them";
    // The first Escape closes the help pages; only after the second is the pause menu closed too
    // and time back at 1.
    PressKey(Key::Escape);
    EXPECT_FALSE(help.IsOpen());
    PressKey(Key::Escape);
    EXPECT_FALSE(Find<PauseMenu>(true)->IsOpen()) << "Escape leads back out to the race";
    EXPECT_EQ(TimeScale(), 1);
}

TEST_F(FirstRaceLessonTest, TheFirstJumpIsSlowedAndSaysHoldThenLetGoAndTheLandingEndsIt) {
    LoadFirstRace();
    // Goes down during the countdown and stays down until the cue, so one long press carries the
    // bike up the ramp and through its turn.
    input.PressKey(Key::Space);
    ASSERT_TRUE(StepUntil([&] { return race->IsRaceStarted(); }, 6));
    ASSERT_TRUE(StepUntil([&] { return lesson->CurrentStep() == FirstJumpLesson::Step::Ramp; }, 30)) << "the first ramp";
    EXPECT_EQ(Prompt(), Translations::Get("LESSON_RAMP"));
    EXPECT_EQ(TimeScale(), 1) << "not slowed on the ground";
    ASSERT_TRUE(StepUntil([&] { return !physics->IsGrounded(); }, 10));
    // One more frame after take-off, so that the lesson has seen the bike in the air before its
    // effects are read.
    StepFrames(1);
    EXPECT_EQ(TimeScale(), FirstJumpLesson::SLOW_TIME_SCALE) << "the first jump plays slowed";
    EXPECT_EQ(Prompt(), Translations::Get("LESSON_KEEP_HOLDING"));
    ASSERT_TRUE(StepUntil([&] { return Prompt() == Translations::Get("LET_GO"); }, 8)) << "the let-go moment";
    EXPECT_EQ(TimeScale(), FirstJumpLesson::LET_GO_TIME_SCALE) << "slowest while letting go lands the turn";
    // A rider's reaction to the cue, in game time: slowed, it lasts longer in the player's.
    const float reaction = (SpinChecker::CUE_REACTION_EARLY_SECONDS + SpinChecker::CUE_REACTION_LATE_SECONDS) / 2;
    const double cueAt = world->time.time;
    StepUntil([&] { return world->time.time - cueAt >= reaction; }, 3);
    input.ReleaseKey(Key::Space);
    ASSERT_TRUE(StepUntil([&] { return physics->IsGrounded(); }, 8));
    StepFrames(1);
    EXPECT_EQ(TimeScale(), 1) << "normal speed from the landing on";
    EXPECT_FALSE(physics->IsCrashed());
    // Landing upright is not enough: the bike must have made at least one turn in the air.
    EXPECT_GE(lesson->FirstJumpTurns(), 1);
    EXPECT_EQ(Prompt(), Translations::Get("LESSON_LANDED"));
    StepSeconds(FirstJumpLesson::LANDED_SHOW_SECONDS + 0.1f);
    EXPECT_EQ(lesson->CurrentStep(), FirstJumpLesson::Step::Done);
    EXPECT_EQ(Prompt(), "");

    // The next jump is the player's own.
    input.PressKey(Key::Space);
    ASSERT_TRUE(StepUntil([&] { return !physics->IsGrounded(); }, 30));
    // Two frames in the air would let a slowdown show; with the lesson done, the scale has to stay
    // at 1.
    StepFrames(2);
    EXPECT_EQ(TimeScale(), 1);
}

// Unlike LoadFirstRace, this leaves the taught mark alone, so the lesson stays idle and its panel
// and help button are hidden.
TEST_F(FirstRaceLessonTest, LaterRacesHaveNoLesson) {
    Load("Game");
    race = Find<GameController>();
    ASSERT_TRUE(StepUntil([&] { return race->IsRaceStarted(); }, 6));
    EXPECT_EQ(Find<FirstJumpLesson>()->CurrentStep(), FirstJumpLesson::Step::Idle);
    EXPECT_FALSE(Object("RaceCanvas/Lesson").ActiveSelf());
    EXPECT_FALSE(Object("RaceCanvas/HelpButton").ActiveSelf());
}

// A player who holds the button from the map on, through the opening and the countdown, rides off
// with the field, and is never told to hold what they hold.
TEST_F(FirstRaceLessonTest, AButtonHeldThroughTheCountdownLeavesTheGridWithTheBots) {
    for (const bool isHeldBeforeTheRace : {true, false}) {
        SCOPED_TRACE(isHeldBeforeTheRace ? "held from the map" : "pressed during the countdown");
        if (isHeldBeforeTheRace) {
            input.PressKey(Key::Space);
            // The frame takes in the press before the load, so the race scene meets a key already
            // held, not a new press.
            StepFrames(1);
        }
        Load("Game");
        race = Find<GameController>();
        if (!isHeldBeforeTheRace) input.PressKey(Key::Space);
        ASSERT_TRUE(StepUntil([&] { return race->IsRaceStarted(); }, 6));
        bool isHintShown = false;
        // The condition returns false on purpose: the wait then runs its full 2.5 seconds and
        // records a hint that came up only briefly.
        StepUntil([&] {
            isHintShown = isHintShown || Object("RaceCanvas/PlayText").ActiveSelf();
            return false;
        }, 2.5f);
        const float playerX = race->Player()->GetTransform().Position().x;
        for (const Ref<GameObject>& bike : race->Bikes()) {
            if (bike.Get() != race->Player()) {
                EXPECT_GE(playerX, bike->GetTransform().Position().x);
            }
        }
        // Being level with the bots passes the loop above, so the player must also have got beyond
        // x = 0.
        EXPECT_GT(playerX, 0);
        EXPECT_FALSE(isHintShown);
        // The next pass needs the key up, or its press during the countdown would not be a new
        // one.
        input.ReleaseKey(Key::Space);
        StepFrames(1);
    }
}

}  // namespace
