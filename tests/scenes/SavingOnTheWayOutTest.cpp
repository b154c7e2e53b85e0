#include <gtest/gtest.h>

#include "career/SaveSystem.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "race/UIController.hpp"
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
    const SaveState& state = SaveSystem::GetState();
    return {SettingsStore::GetInt(GameController::TUTORIAL_KEY, 0),
            SettingsStore::GetInt(CoinCounter::COINS_FROM_RACE_KEY, -1), state.PLAYER_COINS, state.LEVELS_UNLOCKED};
}

}  // namespace

using SavingOnTheWayOutTest = GameScenesTest;

// A player who quits during the very first race must not be taught again.
TEST_F(SavingOnTheWayOutTest, TheFirstRacesLessonIsMarkedShownOnDiskAsItStarts) {
    SettingsStore::DeleteKey(GameController::TUTORIAL_KEY);
    ASSERT_TRUE(SettingsStore::Save());
    Load("Game");
    ASSERT_TRUE(StepUntil([&] { return Object("RaceCanvas/Lesson").ActiveSelf(); }, 2));
    EXPECT_EQ(ReadBackFromDisk().tutorialShown, 1);
}

// The race's award waits in the settings for the map; leaving the race for the map must not leave
// it, or the progress it goes with, in memory only.
TEST_F(SavingOnTheWayOutTest, TheMapOpenedAfterARaceFindsTheRacesSettingsAndProgressOnDisk) {
    GameScene::SetAutoplay(true);
    Load("Game");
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
    StepFrames(1);
    ASSERT_NE(Find<CoinCountUp>(), nullptr);
    const int award = Find<CoinCountUp>()->CoinsFromRace();
    const SaveState inMemory = SaveSystem::GetState();
    ASSERT_GT(award, 0) << "the bot picks up coins on its way";

    const OnDisk disk = ReadBackFromDisk();
    EXPECT_EQ(disk.coinsFromRace, 0) << "the map took the award and says so on disk, so a restart never counts it again";
    EXPECT_EQ(disk.coins, inMemory.PLAYER_COINS);
    EXPECT_EQ(disk.levelsUnlocked, inMemory.LEVELS_UNLOCKED);
}
