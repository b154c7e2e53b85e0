#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/Translations.hpp"
#include "engine/ui/Text.hpp"
#include "race/BikePhysics.hpp"
#include "race/SpinChecker.hpp"
#include "hud/UIController.hpp"
#include "support/GameScenesFixture.hpp"

namespace {

using ResultsFlipLineTest = GameScenesTest;

// The results say what the race's flips earned, counted here from the bike's own events: every
// turn of a jump that lands is paid as one boost, and the k-th turn of a jump throws out
// min(k, 3) coins.
TEST_F(ResultsFlipLineTest, TheResultsShowTheTurnsLandedAndTheBoostsAndCoinsTheyEarned) {
    GameScene::SetAutoplay(true);
    Load("Game");
    auto* race = Find<GameController>();
    ASSERT_TRUE(StepUntil([&] { return race->Player() != nullptr; }, 5));
    GameObject& bike = *race->Player();
    auto& physics = *bike.GetComponent<BikePhysics>();
    auto& spins = *bike.GetComponent<SpinChecker>();
    int jumpTurns = 0;
    int turns = 0;
    int boosts = 0;
    int coins = 0;
    spins.onSpin.Add([&](int turn) {
        jumpTurns = turn;
        coins += std::min(turn, SpinChecker::MAX_COINS_PER_TURN);
    });
    physics.onLanding.Add([&](float, float, float) {
        if (jumpTurns > 0) ++boosts;
        turns += jumpTurns;
        jumpTurns = 0;
    });
    ASSERT_TRUE(StepUntil([&] { return Find<UIController>()->IsPlayerDone(); }, 120)) << "the bot rides to the goal";
    ASSERT_GT(turns, 0) << "the bot driver flips";
    ASSERT_TRUE(StepUntil([&] { return Object("ResultsCanvas/WinnerList").ActiveSelf(); }, 3));
    EXPECT_EQ(Object("ResultsCanvas/WinnerList/Box/FlipLine").GetComponent<Text>()->text,
              Translations::Format("FLIP_LINE", turns, boosts, coins));
}

}  // namespace
