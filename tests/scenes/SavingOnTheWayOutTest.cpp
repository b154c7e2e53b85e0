#include <gtest/gtest.h>

#include "career/SaveSystem.hpp"
#include "career/Wallet.hpp"
#include "engine/platform/AtomicFile.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "hud/UIController.hpp"
#include "screens/CoinCountUp.hpp"
#include "screens/CoinCounter.hpp"
#include "support/GameScenesFixture.hpp"

namespace {

// What a later start of the game finds on disk: memory is dropped and both stores read again.
struct OnDisk {
    int tutorialShown;
    int coinsFromRace;
    int coins;
    int levelsUnlocked;
};

OnDisk ReadBackFromDisk() {
    SettingsStore::ResetForTests();
    SaveSystem::ResetForTests();
    const SaveState& state = SaveSystem::Instance().GetState();
    return {SettingsStore::GetInt(GameController::TUTORIAL_KEY, 0),
            state.COINS_FROM_RACE, state.PLAYER_COINS, state.LEVELS_UNLOCKED};
}

}  // namespace

class SavingOnTheWayOutTest : public GameScenesTest {
protected:
    // The autoplay bot rides the race to the goal; Enter then closes the results and the offers
    // after them, until the map opens.
    void RideToTheGoalAndBackToTheMap() {
        ASSERT_TRUE(StepUntil([&] { return Find<UIController>()->IsPlayerDone(); }, 120)) << "the bot rides to the goal";
        ASSERT_TRUE(StepUntil(
            [&] {
                if (SceneName() != "Game") return true;
                PressKey(Key::Enter);
                return false;
            },
            30))
            << "Enter closes the results and the offers after them";
        ASSERT_TRUE(StepUntil([&] { return SceneName() == "LevelSelect"; }, 3));
    }
};

// A player who quits during the very first race must not be taught again.
TEST_F(SavingOnTheWayOutTest, TheFirstRacesLessonIsMarkedShownOnDiskAsItStarts) {
    SettingsStore::DeleteKey(GameController::TUTORIAL_KEY);
    ASSERT_TRUE(SettingsStore::Save());
    Load("Game");
    ASSERT_TRUE(StepUntil([&] { return Object("RaceCanvas/Lesson").ActiveSelf(); }, 2));
    EXPECT_EQ(ReadBackFromDisk().tutorialShown, 1);
}

// Leaving the race for the map writes the race's outcome: the award, the balance it was banked into
// and the progress it goes with, in one save.
TEST_F(SavingOnTheWayOutTest, TheMapOpenedAfterARaceFindsTheRacesSettingsAndProgressOnDisk) {
    GameScene::SetAutoplay(true);
    Load("Game");
    ASSERT_NO_FATAL_FAILURE(RideToTheGoalAndBackToTheMap());
    StepFrames(1);
    ASSERT_NE(Find<CoinCountUp>(), nullptr);
    const int award = Find<CoinCountUp>()->CoinsFromRace();
    const SaveState inMemory = SaveSystem::Instance().GetState();
    ASSERT_GT(award, 0) << "the bot picks up coins on its way";

    const OnDisk disk = ReadBackFromDisk();
    EXPECT_EQ(disk.coinsFromRace, award) << "recorded with the balance";
    EXPECT_EQ(Wallet::Instance().PendingAward(), 0) << "a restart never counts the award up again";
    EXPECT_EQ(disk.coins, inMemory.PLAYER_COINS);
    EXPECT_EQ(disk.levelsUnlocked, inMemory.LEVELS_UNLOCKED);
}

// A whole race, from the map's RACE button through the results, the winner's loot and back to the
// map's count-up, writes the save once and the settings not at all: two flushes to disk (the file
// and its folder), where each step of the way used to write on its own. (The race's replay is a
// file of its own, not counted here.)
TEST_F(SavingOnTheWayOutTest, ARaceFromTheMapBackToTheMapFlushesTheDiskTwice) {
    SaveState& state = SaveSystem::Instance().GetState();
    // The one-off writes of a first start are not the race's: the first crate's stamp, the tutorial.
    state.TUTORIAL_COMPLETE = true;
    SaveSystem::Instance().SetState(state, true);
    ASSERT_TRUE(SettingsStore::Save());
    Load("LevelSelect");
    StepSeconds(1);
    GameScene::SetAutoplay(true);
    const std::filesystem::path saveFolder = DataFolder::Path() / SaveSystem::FOLDER_NAME;
    const auto flushes = [&] { return DiskFlushesSoFar(saveFolder) + DiskFlushesSoFar(DataFolder::Path()); };
    const std::uint64_t before = flushes();
    Click(Object("LevelSelectCanvas/RaceButton"));
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "Game"; }, 3));
    ASSERT_NO_FATAL_FAILURE(RideToTheGoalAndBackToTheMap());
    ASSERT_TRUE(StepUntil([&] { return !Find<CoinCountUp>()->IsFlying(); }, 5));
    EXPECT_EQ(flushes() - before, 2u);
    const OnDisk disk = ReadBackFromDisk();
    EXPECT_EQ(disk.coins, SaveSystem::Instance().GetState().PLAYER_COINS);
    EXPECT_GT(disk.coins, 0) << "the race's award is in it";
}
