/*
 * Checks the results list, from the text of a single time to the rows and the closing of the whole
 * list. The scene tests move parked bikes past the goal and then compare the results object with
 * the controller's bike infos or with the saved coins. Bikes are moved one at a time with a frame
 * after each, so the order of the moves is the finishing order.
 */
#include "hud/WinnerListItem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "screens/CoinCounter.hpp"
#include "support/RaceSceneFixture.hpp"

namespace {

struct TimeCase {
    float raceSeconds;
    const char* shown;
};

}  // namespace

TEST(WinnerListItemTest, TimesAreShownAsTheResultsListShowsThem) {
    // Rounded to the hundredth (halves to even) first, then minutes, seconds and a decimal point.
    const TimeCase cases[] = {
        {9.5f, "0:09.50"},   {12.345f, "0:12.34"}, {0.f, "0:00.00"},          {49.f, "0:49.00"},
        {59.994f, "0:59.99"}, {59.999f, "1:00.00"}, {73.81f, "1:13.81"},      {65.37f, "1:05.37"},
        {3599.99f, "59:59.99"}, {3605.f, "60:05.00"},
    };
    // 59.999 becomes 60.00 before it is split and so reads 1:00.00, not 0:60.00. Minutes run on
    // past the hour: 3605 s is 60:05.00.
    for (const TimeCase& c : cases) {
        EXPECT_EQ(WinnerListItem::FormatTime(WinnerListItem::DisplayedTime(c.raceSeconds)), c.shown)
            << c.raceSeconds << " s";
    }
}

TEST_F(RaceSceneTest, RowsFollowTheFinishingOrderWithTheirPlacesAndLines) {
    ASSERT_NO_FATAL_FAILURE(LoadRaceUnderWay());
    Park();
    // Bots 2 and 1 in, then the player, then bot 3.
    for (size_t index : {2u, 1u, 0u, 3u}) {
        PlaceAt(Bike(index), GoalX() + 10);
        StepFrames(1);
    }
    const auto& rows = results->Rows();
    ASSERT_EQ(rows.size(), 4u);
    const auto& infos = controller->BikeInfos();
    for (size_t row = 0; row < rows.size(); ++row) EXPECT_EQ(rows[row].place, static_cast<int>(row) + 1);
    EXPECT_EQ(rows[0].name, infos[2]->name);
    EXPECT_EQ(rows[1].name, infos[1]->name);
    EXPECT_TRUE(rows[2].isPlayer);
    EXPECT_EQ(rows[3].name, infos[3]->name);

    const auto& items = results->AddedListItems();
    ASSERT_EQ(items.size(), 4u);
    // A bot in an odd place gets the bot background; the player's row its own, and is taller.
    EXPECT_TRUE(items[0]->botLine->ActiveSelf());
    // Bot 1 came second, an even place, so its line stays off.
    EXPECT_FALSE(items[1]->botLine->ActiveSelf());
    EXPECT_FALSE(items[2]->botLine->ActiveSelf());
    EXPECT_TRUE(items[2]->playerLine->ActiveSelf());
    EXPECT_FALSE(items[3]->botLine->ActiveSelf());
    EXPECT_FLOAT_EQ(items[2]->Height(), 52);
    EXPECT_FLOAT_EQ(items[3]->Height(), 32);
    // Each row sits below the last by the taller of the two.
    const float y2 = items[2]->Object().GetComponent<RectTransform>()->anchoredPosition.y;
    const float y3 = items[3]->Object().GetComponent<RectTransform>()->anchoredPosition.y;
    // The player's row is 52 high and the bot's below it 32, so the step between them is 52.
    EXPECT_FLOAT_EQ(y2 - y3, 52);
    EXPECT_EQ(items[0]->placementLbl[0]->text, items[0]->placementLbl[1]->text);
}

TEST_F(RaceSceneTest, ClosingTheResultsRaisesOnCloseOnceAndBanksOnce) {
    ASSERT_NO_FATAL_FAILURE(LoadRaceUnderWay());
    Park();
    PlaceAt(Bike(0), GoalX() + 10);
    StepFrames(1);
    StepSeconds(2);
    int closes = 0;
    results->onClose.Add([&closes] { ++closes; });
    // Taken before closing, as the counter ends at 0. The second Close must neither raise onClose
    // again nor add this total to the save twice.
    const int total = results->coinCounter->TotalCoins();
    results->Close();
    results->Close();
    StepSeconds(1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(results->Object().ActiveSelf());
    EXPECT_EQ(results->coinCounter->TotalCoins(), 0);
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, SAVED_COINS + total);
}
