#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/platform/Translations.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "hud/WinnerList.hpp"
#include "hud/WinnerListItem.hpp"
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

// Each row moves down by the taller of two, so the list is longest with the player's row in the
// middle: wherever the player finishes, no row reaches the flip line and the flip line stays
// clear of the coins' captions.
TEST_F(ResultsFlipLineTest, TheFlipLineClearsTheRowsAndTheCoinsWhereverThePlayerFinishes) {
    const auto apart = [](const UIRect& a, const UIRect& b) { return a.YMax() <= b.y || b.YMax() <= a.y; };
    for (int playerPlace = 1; playerPlace <= 5; ++playerPlace) {
        SCOPED_TRACE(playerPlace);
        Load("Game");
        auto* hud = Find<UIController>();
        ASSERT_TRUE(hud);
        for (int place = 1; place <= 5; ++place) {
            BikeInfo info;
            info.name = place == playerPlace ? "Player" : "Rider " + std::to_string(place);
            info.isPlayer = place == playerPlace;
            hud->AddBikeToWinnerList(info, 40.f + static_cast<float>(place), place, info.isPlayer);
        }
        Object("ResultsCanvas/WinnerList").SetActive(true);
        StepSeconds(1);
        Object("ResultsCanvas").GetComponent<Canvas>()->Layout();
        const UIRect flipLine = Object("ResultsCanvas/WinnerList/Box/FlipLine").GetComponent<RectTransform>()->WorldRect();
        for (const auto& row : Object("ResultsCanvas/WinnerList").GetComponent<WinnerList>()->AddedListItems()) {
            EXPECT_TRUE(apart(row->Object().GetComponent<RectTransform>()->WorldRect(), flipLine));
        }
        const UIRect caption =
            Object("ResultsCanvas/WinnerList/Box/CoinCounter/RaceLabel").GetComponent<RectTransform>()->WorldRect();
        EXPECT_TRUE(apart(flipLine, caption));
    }
}

}  // namespace
