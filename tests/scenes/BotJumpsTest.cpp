#include <string>

#include <gtest/gtest.h>

#include "career/ShopSettings.hpp"
#include "scenes/HeadlessRace.hpp"
#include "support/GameScenesFixture.hpp"

namespace {

class BotJumpsTest : public GameScenesTest {
protected:
    // A career's save on `track` with the bars of engine class `level` full, as a player who
    // bought every block of the class has it.
    static void RideFullBike(int track, int level) {
        SaveState& state = SaveSystem::Instance().GetState();
        state.BIKE_UPGRADE_LEVEL = level;
        state.LEVELS_UNLOCKED = track;
        state.TRACK_AT_CC_UPGRADE = track;
        for (const SaveState::Keys stat : SaveState::ALL_KEYS) {
            state.UPGRADE_VALUES[stat].at(static_cast<std::size_t>(level)) =
                ShopSettings::Data().upgradeBlocks.at(static_cast<std::size_t>(level));
        }
        SaveSystem::Instance().SetState(state, true);
    }
};

// On these 200 CC tracks a boost runs out while the bike is in the air off a steep kicker: the top
// speed drops, the bike slows along its take-off line and comes down sooner and shorter. The bot
// driver (here on the player's bike, as every opponent rides) planned its spin for the longer
// flight and was thrown on the same jump in every race. It plans by the flight the bike really
// flies, and lands them.
TEST_F(BotJumpsTest, TheBotLandsWhereABoostEndsInTheAir) {
    struct Case {
        int track;
        int seed;
    };
    for (const Case c : {Case{53, 1}, Case{53, 2}, Case{55, 1}, Case{57, 1}, Case{57, 2}}) {
        const std::string name = "track " + std::to_string(c.track) + ", seed " + std::to_string(c.seed);
        ResetGameStateForTests();
        SettingsStore::SetInt(GameController::TUTORIAL_KEY, 1);
        Random::InitState(c.seed);
        RideFullBike(c.track, 3);
        StartNewRun();
        GameScene::SetAutoplay(true);
        const HeadlessRace::Outcome outcome = HeadlessRace::Play(*world);
        ASSERT_EQ(outcome.track, c.track) << name;
        EXPECT_TRUE(outcome.isRaceOver) << name;
        EXPECT_FALSE(outcome.hasPlayerCrashed) << name;
    }
}

}  // namespace
