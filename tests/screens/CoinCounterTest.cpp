/*
 * Checks how a CoinCounter turns race coins and a bonus factor into a total, counts it up on
 * screen, multiplies it for a watched video and banks it. The fixture starts from a save of 100
 * coins in a temporary folder and a counter wired to bare text fields. A test calls SetCoins
 * first, because the count-up, the video and the saving all work on the total it sets. StepFrames
 * moves time on, and FRAME turns the frames counted into seconds.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "scenes/GameServices.hpp"
#include "career/SaveSystem.hpp"
#include "career/Wallet.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/DataFolder.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/ui/Text.hpp"
#include "screens/CoinCounter.hpp"
#include "support/TempFolder.hpp"
#include "support/WorldFixture.hpp"

namespace {

// Runs a counter's count-up as the results list does.
class CountUpRunner : public Component {
public:
    Ref<CoinCounter> counter;
    bool isDone = false;
    void Start() override { StartSequence(Run()); }

private:
    Sequence Run() {
        // The counter is dereferenced here, so RunCountUp has to set it before it steps the first
        // frame.
        co_await counter->CountUp();
        isDone = true;
    }
};

class CoinCounterTest : public WorldTest {
protected:
    TempFolder temp;
    Ref<CoinCounter> counter;

    void SetUp() override {
        // The data folder moves before the settings and the save are reset, so what they read and
        // write from here on belongs to this test.
        DataFolder::SetOverride(temp / "data");
        SettingsStore::ResetForTests();
        SaveSystem::ResetForTests();
        SaveState saved;
        saved.PLAYER_COINS = 100;
        SaveSystem::Instance().SetState(saved, false);
        GameServices::Start(*world);
        GameObject& object = world->CreateObject("CoinCounter");
        // Wired while inactive, as the results panel holds it until it shows.
        object.SetActive(false);
        auto& made = object.AddComponent<CoinCounter>();
        made.coinsFromRaceField = object.CreateChild("Race").AddComponent<Text>();
        made.ccBonusField = object.CreateChild("Bonus").AddComponent<Text>();
        made.ccBonusDescription = object.CreateChild("BonusLabel").AddComponent<Text>();
        made.totalCoinsField = object.CreateChild("Total").AddComponent<Text>();
        made.tripleCoinsButton = object.CreateChild("Triple");
        counter = made;
        object.SetActive(true);
        StepFrames(1);
    }

    // Frames until the count-up ends, run by a helper as the results list runs it.
    int RunCountUp() {
        auto& runner = world->CreateObject("Runner").AddComponent<CountUpRunner>();
        runner.counter = counter;
        int frames = 0;
        // The limit keeps a count-up that never ends from hanging the run: 600 comes back instead,
        // which is far outside the durations the tests accept.
        while (!runner.isDone && frames < 600) {
            StepFrames(1);
            ++frames;
        }
        return frames;
    }
};

struct AwardCase {
    int coins;
    float factor;
    int total;
    const char* bonus;
};

}  // namespace

// It is the sum that is rounded, not the bonus alone: 5 coins at 0.5 make 7.5, which goes to 8,
// and 3 coins make 4.5, which goes to 4. Rounding the bonus first would give 7 and 5.
TEST_F(CoinCounterTest, TheTotalAddsTheBonusRoundedHalfToEven) {
    const AwardCase cases[] = {{120, 0.5f, 180, "+50%"}, {7, 0.25f, 9, "+25%"}, {12, 1.f, 24, "+100%"},
                               {5, 0.5f, 8, "+50%"},     {3, 0.5f, 4, "+50%"},  {0, 1.5f, 0, "+150%"},
                               {10, 0.35f, 14, "+35%"}};
    for (const AwardCase& c : cases) {
        counter->SetCoins(c.coins, c.factor);
        EXPECT_EQ(counter->TotalCoins(), c.total) << c.coins << " x " << c.factor;
        EXPECT_EQ(counter->ccBonusField->text, c.bonus);
    }
}

TEST_F(CoinCounterTest, TheCountUpEndsOnTheRaceCoinsAndTheTotalThenOffersTheTriple) {
    counter->SetCoins(120, 0.5f);
    EXPECT_FALSE(counter->tripleCoinsButton->ActiveSelf());
    const int frames = RunCountUp();
    EXPECT_EQ(counter->coinsFromRaceField->text, "120");
    EXPECT_EQ(counter->totalCoinsField->text, "180");
    EXPECT_TRUE(counter->tripleCoinsButton->ActiveSelf());
    // Two counts of half a second and three pauses of a tenth, give or take a few frames.
    EXPECT_NEAR(static_cast<float>(frames) * FRAME, 1.3f, 0.1f);
}

// With nothing to count, both half-second counts drop out and only the three pauses of a tenth
// remain, hence 0.3 seconds.
TEST_F(CoinCounterTest, NoCoinsCountUpAtOnce) {
    counter->SetCoins(0, 0.5f);
    const int frames = RunCountUp();
    EXPECT_EQ(counter->coinsFromRaceField->text, "0");
    EXPECT_EQ(counter->totalCoinsField->text, "0");
    EXPECT_NEAR(static_cast<float>(frames) * FRAME, 0.3f, 0.1f);
}

// The authored shop table pays twice the total for a video (videoCoinFactor 2).
TEST_F(CoinCounterTest, AWatchedVideoMultipliesTheTotalOnce) {
    counter->SetCoins(120, 0.5f);
    RunCountUp();
    counter->OnAdWatched();
    // The factor applies to the total with its bonus, 180 x 2, and TotalCoins has the new value at
    // once while the text is still climbing.
    EXPECT_EQ(counter->TotalCoins(), 360);
    // 180 to 360 at 480 a second: under half a second.
    StepFrames(15);
    const int halfway = std::stoi(counter->totalCoinsField->text);
    EXPECT_GT(halfway, 180);
    EXPECT_LT(halfway, 360);
    StepFrames(20);
    EXPECT_EQ(counter->totalCoinsField->text, "360");
    // A second report of the same video must not double the total again to 720.
    counter->OnAdWatched();
    EXPECT_EQ(counter->TotalCoins(), 360);
}

TEST_F(CoinCounterTest, SavingBanksTheTotalOnceAndWritesIt) {
    counter->SetCoins(12, 0.5f);
    counter->SaveCoins();
    counter->SaveCoins();
    // 100 saved coins plus 12 x 1.5 = 18; a second payment would make 136.
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, 118);
    // Dropping the state in memory makes the next read come from the file, which shows that
    // SaveCoins wrote it.
    SaveSystem::ResetForTests();
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, 118);
}
