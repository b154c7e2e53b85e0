#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Wiring.hpp"
#include "hud/UIController.hpp"
#include "race/RaceSession.hpp"
#include "race/Replay.hpp"
#include "race/ReplayStore.hpp"
#include "scenes/HeadlessRace.hpp"
#include "scenes/TrackViewerScene.hpp"
#include "support/GameScenesFixture.hpp"

// Every scene the registry builds, walked through as a player goes (the panels opened, the race
// ridden to its results and on to the map), must find every reference its components need: a
// missing one is a builder's mistake, reported by owner and field.
class SceneWiringTest : public GameScenesTest {
protected:
    void SetUp() override {
        GameScenesTest::SetUp();
        SaveState& state = SaveSystem::Instance().GetState();
        state.PLAYER_COINS = 300;
        SaveSystem::Instance().SetState(state, true);
    }

    // After the world is gone, so what its teardown asks for is checked too.
    void TearDown() override {
        GameScenesTest::TearDown();
        EXPECT_EQ(Wiring::ReportsForTests(), std::vector<std::string>{}) << "references the scenes left unwired";
    }

    // Enter on whatever the race shows after the player's finish, until the map opens.
    void CloseTheResultsToTheMap() {
        ASSERT_TRUE(StepUntil(
            [&] {
                if (SceneName() != "Game") return true;
                PressKey(Key::Enter);
                StepSeconds(0.3f);
                return false;
            },
            60))
            << "the results and the offers after them close";
        ASSERT_TRUE(StepUntil([&] { return SceneName() == "LevelSelect"; }, 3));
        StepSeconds(3);
    }

    void OpenAndClose(std::string_view button) {
        Click(Object(button));
        StepSeconds(1);
        PressKey(Key::Escape);
        StepSeconds(1);
    }
};

TEST_F(SceneWiringTest, TheSplashTheMapItsPanelsARaceToItsResultsAndBackToTheMap) {
    Load("MainMenu");
    StepSeconds(1);
    OpenAndClose("SplashCanvas/policy_btn");
    ASSERT_EQ(SceneName(), "MainMenu");
    Click(Object("SplashCanvas/startBtn"));
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "LevelSelect"; }, 3));
    StepSeconds(2);
    // The garage tutorial and the free crate's popup may stand over the map on a first visit.
    PressKey(Key::Escape);
    StepSeconds(1);
    OpenAndClose("LevelSelectCanvas/GarageButton");
    OpenAndClose("LevelSelectCanvas/SettingsButton");
    ASSERT_EQ(SceneName(), "LevelSelect");
    GameScene::SetAutoplay(true);
    Click(Object("LevelSelectCanvas/RaceButton"));
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "Game"; }, 3));
    StepSeconds(4);
    OpenAndClose("RaceCanvas/PauseButton");
    ASSERT_TRUE(StepUntil([&] { return Find<UIController>()->IsPlayerDone(); }, 150)) << "the bot rides to the goal";
    ASSERT_NO_FATAL_FAILURE(CloseTheResultsToTheMap());
}

// The first race, taught, with the button held from the grid through the first jumps.
TEST_F(SceneWiringTest, TheFirstRaceWithItsLessonAndTheButtonHeld) {
    SettingsStore::DeleteKey(GameController::TUTORIAL_KEY);
    Load("Game");
    input.PressKey(Key::Space);
    StepSeconds(12);
    input.ReleaseKey(Key::Space);
    for (int press = 0; press < 6; ++press) {
        PressKey(Key::Enter);
        StepSeconds(1);
    }
}

// A finals, the playback of its kept run, and a time trial of the first track.
TEST_F(SceneWiringTest, AFinalsItsReplayAndATimeTrial) {
    SaveState state = SaveSystem::Instance().GetState();
    state.LEVELS_UNLOCKED = 3;
    state.TUTORIAL_COMPLETE = true;
    SaveSystem::Instance().SetState(state, true);
    LevelController::ResetForTests();
    const HeadlessRace::Outcome finals = HeadlessRace::Play(*world);
    ASSERT_TRUE(finals.isRaceOver);
    ASSERT_EQ(finals.track, 3);

    ReplayReadResult kept = LoadReplayFile(ReplayStore::BestPath(3).string());
    ASSERT_TRUE(kept.replay) << kept.error;
    StartNewRun();
    RaceSession::Instance().SetPlayback(std::make_shared<Replay>(*kept.replay));
    GameScene::SetAutoplay(true);
    Load("Game");
    ASSERT_TRUE(StepUntil([&] { return Find<UIController>()->IsPlayerDone(); }, 150));
    ASSERT_NO_FATAL_FAILURE(CloseTheResultsToTheMap());

    StartNewRun();
    RaceSession::Instance().SetTimeTrial(1);
    GameScene::SetAutoplay(true);
    Load("Game");
    ASSERT_TRUE(StepUntil([&] { return Find<UIController>()->IsPlayerDone(); }, 150));
    ASSERT_NO_FATAL_FAILURE(CloseTheResultsToTheMap());
}

// The track viewer the command line opens, in each environment.
TEST_F(SceneWiringTest, TheTrackViewer) {
    for (const char* environment : {"desert", "ice", "beach"}) {
        ASSERT_TRUE(RegisterTrackViewerScene(2, environment));
        Load("TrackViewer");
        StepSeconds(3);
    }
}
