#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Translations.hpp"
#include "engine/ui/Text.hpp"
#include "race/BikePhysics.hpp"
#include "raceflow/GameController.hpp"
#include "raceflow/GhostRider.hpp"
#include "race/PlayerScore.hpp"
#include "race/RaceSession.hpp"
#include "race/Replay.hpp"
#include "raceflow/ReplayInput.hpp"
#include "raceflow/ReplayRecorder.hpp"
#include "race/ReplayStore.hpp"
#include "hud/UIController.hpp"
#include "raceflow/GhostSwitch.hpp"
#include "engine/ui/Image.hpp"
#include "scenes/HeadlessRace.hpp"
#include "support/GameScenesFixture.hpp"
#include "support/OnePlayerRun.hpp"

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::filesystem::path> RecentReplays() {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::exists(ReplayStore::Folder())) return files;
    for (const auto& entry : std::filesystem::directory_iterator(ReplayStore::Folder())) {
        if (entry.path().filename().string().starts_with("race-")) files.push_back(entry.path());
    }
    return files;
}

class ReplaySceneTest : public GameScenesTest {
protected:
    // A new world on the same data folder, as a second run of the game.
    void NewRun() {
        StartNewRun();
        SaveSystem::ResetForTests();
        LevelController::ResetForTests();
    }
};

// The race as the game rides it, kept in the data folder, then played back in a new run: the same
// table to the byte, the same finish times, and nothing paid, saved or recorded by the playback.
TEST_F(ReplaySceneTest, AKeptRaceReplaysToTheSameResultsAndPaysNothing) {
    // Bought blocks of every stat, so the player wins and the replay's win shows that it pays no loot.
    SaveState& upgraded = SaveSystem::Instance().GetState();
    for (auto& [key, blocks] : upgraded.UPGRADE_VALUES) blocks[0] = 4;
    SaveSystem::Instance().SetState(upgraded, true);
    Random::InitState(20210715);
    const HeadlessRace::Outcome race = HeadlessRace::Play(*world);
    ASSERT_TRUE(race.isRaceOver);
    ASSERT_FALSE(race.finishers.empty());
    const std::vector<std::filesystem::path> kept = RecentReplays();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_LE(std::filesystem::file_size(kept[0]), 8u * 1024u) << "a race on track 1 is a few kilobytes";
    ASSERT_TRUE(std::filesystem::exists(ReplayStore::BestPath(1))) << "the first run is the track's best";
    ReplayReadResult read = LoadReplayFile(kept[0].string());
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(read.replay->results, race.finishers);

    const std::string saveBefore = ReadText(SaveSystem::GetDataPath());
    NewRun();
    // Another seed for the run: the race is the replay's alone.
    Random::InitState(5);
    RaceSession::Instance().SetPlayback(std::make_shared<Replay>(*read.replay));
    const HeadlessRace::Outcome playback = HeadlessRace::Play(*world);
    EXPECT_TRUE(playback.isRaceOver);
    EXPECT_EQ(playback.table, race.table);
    EXPECT_EQ(HeadlessRace::CompareResults(read.replay->results, playback.finishers), "");
    EXPECT_EQ(playback.coinsBanked, 0);
    EXPECT_GT(Find<PlayerScore>()->GetCoins(), 0) << "the replayed run picks up the track's coins";
    EXPECT_EQ(Find<UIController>()->coinText->text, std::to_string(race.balance)) << "the coin total shows the balance alone";
    EXPECT_EQ(ReadText(SaveSystem::GetDataPath()), saveBefore) << "the playback wrote no save";
    // The won replay's results lead back to the map, with no loot on the way.
    ASSERT_EQ(playback.finishers.front().isPlayer, true) << "the race recorded is a win";
    StepSeconds(6);
    PressKey(Key::Enter);
    EXPECT_TRUE(StepUntil([&] { return SceneName() == "LevelSelect"; }, 5)) << SceneName();
    StepSeconds(2);
    // The map writes its own first-visit marks; the progress is as the race left it.
    SaveSystem::ResetForTests();
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, race.balance);
    EXPECT_EQ(SaveSystem::Instance().GetState().LEVELS_UNLOCKED, 2);
    EXPECT_EQ(SaveSystem::Instance().GetState().BIKES_UNLOCKED.size(), 1u) << "no loot";
    EXPECT_EQ(RecentReplays().size(), 1u) << "a playback is not recorded";

    // The next race is the championship's again, and recorded.
    NewRun();
    const HeadlessRace::Outcome next = HeadlessRace::Play(*world);
    EXPECT_GT(next.coinsBanked, 0);
    EXPECT_EQ(RecentReplays().size(), 2u);
}

// A finals the bare bike loses, coming in last on the throttle: the replay is kept the moment the
// player crosses, and must still hold the button of the step that brought it in.
TEST_F(ReplaySceneTest, AFinalsLostLastReplaysToTheSameFinishTimes) {
    SaveState finals = SaveSystem::Instance().GetState();
    finals.LEVELS_UNLOCKED = 3;
    SaveSystem::Instance().SetState(finals, true);
    LevelController::ResetForTests();
    Random::InitState(20210715);
    bool isHeldAcrossTheLine = false;
    const GameController* watched = nullptr;
    const HeadlessRace::Outcome race = HeadlessRace::Play(*world, [&](World&) {
        GameController* controller = Find<GameController>();
        if (!controller || controller == watched) return;
        watched = controller;
        controller->onBikeFinished.Add([&isHeldAcrossTheLine, controller](int) {
            const GameObject* player = controller->Player();
            if (player && controller->Winners().back()->isPlayer) {
                isHeldAcrossTheLine = player->GetComponent<BikePhysics>()->WasThrottleHeld();
            }
        });
    });
    ASSERT_TRUE(race.isRaceOver);
    ASSERT_EQ(race.track, 3);
    ASSERT_EQ(race.finishers.size(), 3u) << "a finals has three racers";
    ASSERT_TRUE(race.finishers.back().isPlayer) << "the player comes in last";
    ASSERT_TRUE(isHeldAcrossTheLine) << "the player crossed the line on the throttle";
    const std::vector<std::filesystem::path> kept = RecentReplays();
    ASSERT_EQ(kept.size(), 1u);
    ReplayReadResult read = LoadReplayFile(kept[0].string());
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(read.replay->results, race.finishers);

    NewRun();
    RaceSession::Instance().SetPlayback(std::make_shared<Replay>(*read.replay));
    // In the longest frames that still run every step, as `--replay` plays it.
    const HeadlessRace::Outcome playback = HeadlessRace::Play(*world, {}, 0);
    EXPECT_TRUE(playback.isRaceOver);
    EXPECT_EQ(HeadlessRace::CompareResults(read.replay->results, playback.finishers), "");
}

TEST_F(ReplaySceneTest, TheComparisonNamesTheFirstFinisherThatDiffers) {
    const std::vector<ReplayResult> recorded = {{1, "Ann", 40.5, true}, {2, "Bo", 41.25, false}};
    EXPECT_EQ(HeadlessRace::CompareResults(recorded, recorded), "");
    EXPECT_NE(HeadlessRace::CompareResults(recorded, {{1, "Ann", 40.5, true}}).find("Bo did not finish"), std::string::npos);
    const std::string late = HeadlessRace::CompareResults(recorded, {{1, "Ann", 40.5, true}, {2, "Bo", 41.26, false}});
    EXPECT_NE(late.find("Bo came in at 41.260000 s in place 2, recorded at 41.250000 s"), std::string::npos) << late;
    EXPECT_NE(HeadlessRace::CompareResults(recorded, {{1, "Bo", 40.5, false}, {2, "Ann", 41.25, true}}).find("Bo came in 1"),
              std::string::npos);
}

TEST_F(ReplaySceneTest, TheStoreKeepsTheLastRacesAndTheBestRunOfEachTrack) {
    struct Kept {
        int track;
        double time;
        bool isNewBest;
    };
    const Kept races[] = {{1, 50, true}, {1, 51, false}, {1, 49.5, true}, {2, 60, true}, {1, 49.5, false}};
    for (const Kept& race : races) {
        SCOPED_TRACE(testing::Message() << "track " << race.track << " in " << race.time);
        const ReplayStore::KeepResult kept = ReplayStore::Keep(OnePlayerRun(race.track, race.time));
        EXPECT_EQ(kept.error, "");
        EXPECT_EQ(kept.isNewBest, race.isNewBest);
    }
    ASSERT_TRUE(ReplayStore::Best(1));
    EXPECT_EQ(ReplayStore::Best(1)->PlayerTime(), 49.5);
    EXPECT_EQ(ReplayStore::Best(2)->PlayerTime(), 60);
    EXPECT_FALSE(ReplayStore::Best(3));

    for (size_t i = 0; i < ReplayStore::MAX_RECENT + 3; ++i) static_cast<void>(ReplayStore::Keep(OnePlayerRun(4, 70 + static_cast<double>(i))));
    std::vector<std::filesystem::path> recent = RecentReplays();
    ASSERT_EQ(recent.size(), ReplayStore::MAX_RECENT) << "the oldest are dropped";
    std::sort(recent.begin(), recent.end());
    EXPECT_EQ(ReadReplay(ReadText(recent.back())).replay->PlayerTime(), 70 + static_cast<double>(ReplayStore::MAX_RECENT + 2));

    // A best file of another track in the place of track 2's is not used.
    std::filesystem::copy_file(ReplayStore::BestPath(1), ReplayStore::BestPath(2), std::filesystem::copy_options::overwrite_existing);
    EXPECT_FALSE(ReplayStore::Best(2));
}

// A folder that cannot take the replay loses the replay, never the save.
TEST_F(ReplaySceneTest, AReplayThatCannotBeWrittenLeavesTheSaveAlone) {
    SaveState& state = SaveSystem::Instance().GetState();
    state.PLAYER_COINS = 321;
    SaveSystem::Instance().SetState(state, true);
    std::filesystem::create_directories(DataFolder::Path());
    std::ofstream(DataFolder::Path() / ReplayStore::FOLDER_NAME) << "a file where the folder should be";
    const ReplayStore::KeepResult kept = ReplayStore::Keep(OnePlayerRun(1, 50));
    EXPECT_NE(kept.error, "");
    EXPECT_FALSE(kept.isNewBest);
    SaveSystem::ResetForTests();
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, 321);
    EXPECT_EQ(SaveSystem::Instance().LastWriteError(), "");
}

}  // namespace

// A track raced again (the save put back to the first track, the runs kept): the best run rides
// along as the ghost, step for step where the player rode it, and at the finish the HUD shows the gap to it.
TEST_F(ReplaySceneTest, TheBestRunRidesAlongStepForStepAndTheGapShowsAtTheFinish) {
    GameScene::SetAutoplay(true);
    Load("Game");
    ASSERT_EQ(Find<GhostRider>()->Bike(), nullptr) << "no best run yet";
    std::vector<float> playerX;
    Find<GameController>()->onRaceStep.Add([&](uint64_t) { playerX.push_back(Find<GameController>()->Player()->GetTransform().Position().x); });
    ASSERT_TRUE(StepUntil([&] { return Find<GameController>()->IsPlayerFinished(); }, 120));
    ASSERT_TRUE(StepUntil([&] { return Find<ReplayRecorder>()->IsKept(); }, 60));
    const std::optional<Replay> best = ReplayStore::Best(1);
    ASSERT_TRUE(best);

    SaveSystem::Instance().ResetState();
    NewRun();
    SettingsStore::SetInt(GameController::TUTORIAL_KEY, 1);
    GameScene::SetAutoplay(true);
    Random::InitState(99);
    Load("Game");
    GhostRider* ghost = Find<GhostRider>();
    ASSERT_NE(ghost->Bike(), nullptr) << "the best run rides along";
    EXPECT_NE(ghost->Bike()->GetComponent<ReplayInput>(), nullptr);
    std::vector<float> ghostX;
    Find<GameController>()->onRaceStep.Add([&](uint64_t) { ghostX.push_back(Find<GhostRider>()->Bike()->GetTransform().Position().x); });
    ASSERT_TRUE(StepUntil([&] { return Find<GameController>()->IsPlayerFinished() && ghostX.size() >= playerX.size(); }, 120));
    ghostX.resize(playerX.size());
    for (size_t i = 0; i < playerX.size(); ++i) ASSERT_EQ(ghostX[i], playerX[i]) << "the ghost parts from the run after " << i << " steps";

    const Text& gap = *ghost->gapLabel;
    EXPECT_TRUE(gap.Object().ActiveInHierarchy());
    const GameController& race = *Find<GameController>();
    const size_t playerIndex = static_cast<size_t>(std::find_if(race.Winners().begin(), race.Winners().end(), [](const auto& w) { return w->isPlayer; }) - race.Winners().begin());
    EXPECT_EQ(gap.text, GhostRider::GapText(race.FinishTimes()[playerIndex], *best->PlayerTime()));
}

TEST(GhostGapTest, SaysAheadBehindOrLevelToTheHundredth) {
    Translations::SetLanguage("en");
    EXPECT_EQ(GhostRider::GapText(47.5, 48.25), "0.75 s ahead of your best run");
    EXPECT_EQ(GhostRider::GapText(50.004, 48), "2.00 s behind your best run");
    EXPECT_EQ(GhostRider::GapText(48.001, 48.004), "Level with your best run");
}

// Switched off in the settings, no ghost rides.
TEST_F(ReplaySceneTest, TheGhostStaysAwayWhenSwitchedOff) {
    ASSERT_TRUE(GhostRider::IsSwitchedOn()) << "on by default";
    ASSERT_EQ(ReplayStore::Keep(OnePlayerRun(1, 40)).error, "");
    GhostRider::SetSwitchedOn(false);
    Load("Game");
    EXPECT_EQ(Find<GhostRider>()->Bike(), nullptr);
}

// The switch in the map's settings popup, as the player uses it.
TEST_F(ReplaySceneTest, TheSettingsPopupSwitchesTheGhostOffAndOn) {
    Load("LevelSelect");
    StepSeconds(1);
    Click(Object("LevelSelectCanvas/SettingsButton"));
    StepSeconds(1);
    GhostSwitch* toggle = Find<GhostSwitch>();
    ASSERT_NE(toggle, nullptr) << "the settings popup is open";
    EXPECT_EQ(toggle->badge->sprite.texture, toggle->onSprite.texture);
    Click(toggle->Object());
    EXPECT_FALSE(GhostRider::IsSwitchedOn());
    EXPECT_EQ(toggle->badge->sprite.texture, toggle->offSprite.texture);
    EXPECT_NE(toggle->onSprite.texture, toggle->offSprite.texture);
    SettingsStore::ResetForTests();
    EXPECT_FALSE(GhostRider::IsSwitchedOn()) << "kept in the settings file";
    Click(toggle->Object());
    EXPECT_TRUE(GhostRider::IsSwitchedOn());
}
