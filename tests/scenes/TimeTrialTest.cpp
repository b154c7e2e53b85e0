#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Translations.hpp"
#include "engine/ui/Text.hpp"
#include "raceflow/GhostRider.hpp"
#include "race/PlayerScore.hpp"
#include "race/RaceSession.hpp"
#include "race/Replay.hpp"
#include "raceflow/ReplayRecorder.hpp"
#include "race/ReplayStore.hpp"
#include "hud/UIController.hpp"
#include "hud/WinnerList.hpp"
#include "screens/CoinCounter.hpp"
#include "screens/CustomButton.hpp"
#include "screens/LevelButton.hpp"
#include "screens/LevelButtonContainer.hpp"
#include "support/GameScenesFixture.hpp"
#include "support/OnePlayerRun.hpp"
#include "track/RandomLevelCreator.hpp"

namespace {

// A player who has won tracks 1 and 2, races track 3 next and has seen the garage's tutorial.
class TimeTrialTest : public GameScenesTest {
protected:
    static constexpr int COINS = 120;

    void SetUp() override {
        GameScenesTest::SetUp();
        SaveState state = SaveSystem::Instance().GetState();
        state.LEVELS_UNLOCKED = 3;
        state.PLAYER_COINS = COINS;
        state.TUTORIAL_COMPLETE = true;
        SaveSystem::Instance().SetState(state, true);
        LevelController::ResetForTests();
    }

    // The scenes of a new run on the same data folder.
    void NewWorld() {
        StartNewRun();
        GameScene::SetAutoplay(true);
    }

    [[nodiscard]] LevelButton& Cup(int track) const {
        LevelButton* cup = Find<LevelButtonContainer>()->ButtonOf(track);
        if (!cup) throw std::runtime_error("no cup of track " + std::to_string(track) + " on the map");
        return *cup;
    }

    // Rides the race in the scene to the player's finish, the bot at the button.
    void RideToTheFinish() {
        ASSERT_TRUE(StepUntil([&] { return Find<GameController>()->IsPlayerFinished(); }, 150)) << "the player finishes";
        ASSERT_TRUE(StepUntil([&] { return Find<ReplayRecorder>()->IsKept(); }, 10)) << "the run is kept";
    }

    [[nodiscard]] double PlayerTime() const {
        const GameController& race = *Find<GameController>();
        EXPECT_EQ(race.Winners().size(), 1u);
        return race.FinishTimes().empty() ? 0 : race.FinishTimes().front();
    }
};

}  // namespace

// From the map's won cup the track is raced alone: no opponents, nothing paid, nothing moved on,
// no offer after it; its results lead back to the map, where the cup now shows the time.
TEST_F(TimeTrialTest, ATimeTrialFromTheMapRacesAloneAndPaysNothing) {
    Translations::SetLanguage("en");
    Load("LevelSelect");
    StepSeconds(1);
    for (const int won : {1, 2}) EXPECT_TRUE(Cup(won).trialButton->Object().ActiveInHierarchy()) << "won track " << won;
    EXPECT_FALSE(Cup(3).trialButton->Object().ActiveInHierarchy()) << "the track to race next is no time trial";
    EXPECT_FALSE(Cup(2).bestTime->Object().ActiveInHierarchy()) << "no best run kept yet";
    EXPECT_EQ(Cup(2).trialButton->Object().FindChild("Label")->GetComponent<Text>()->text, "Time trial");

    GameScene::SetAutoplay(true);
    Click(Cup(2).trialButton->Object());
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "Game" && Find<GameController>(); }, 5)) << SceneName();
    StepSeconds(1);
    GameController& race = *Find<GameController>();
    EXPECT_TRUE(race.IsTimeTrial());
    EXPECT_FALSE(race.IsPaid());
    EXPECT_EQ(race.Bikes().size(), 1u) << "no opponents";
    EXPECT_EQ(race.Player(), race.Bikes().front().Get());
    EXPECT_EQ(Find<RandomLevelCreator>()->LayoutBasis().track, 2);
    RideToTheFinish();
    const double time = PlayerTime();
    EXPECT_GT(Find<PlayerScore>()->GetCoins(), 0) << "the track's coins were picked up";
    EXPECT_EQ(Find<UIController>()->coinText->text, std::to_string(COINS)) << "and the coin total stays the balance";
    StepSeconds(3);
    ASSERT_EQ(SceneName(), "Game") << "the results wait for the player";
    EXPECT_FALSE(Find<UIController>()->rewardBoxVideoPop->ActiveInHierarchy()) << "no crate offer";

    SaveSystem::ResetForTests();
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, COINS) << "no coins";
    EXPECT_EQ(SaveSystem::Instance().GetState().LEVELS_UNLOCKED, 3) << "no progress";
    EXPECT_EQ(SaveSystem::Instance().GetState().BIKES_UNLOCKED.size(), 1u) << "no loot";
    const std::optional<Replay> best = ReplayStore::Best(2);
    ASSERT_TRUE(best) << "the first run is the track's best";
    EXPECT_EQ(best->racers.size(), 1u);
    EXPECT_EQ(best->PlayerTime(), time);

    StepSeconds(3);
    ASSERT_NE(Find<WinnerList>(), nullptr) << SceneName();
    const WinnerList& results = *Find<WinnerList>();
    EXPECT_TRUE(results.continueButton->ActiveInHierarchy()) << "the way on";
    EXPECT_FALSE(results.coinCounter->Object().ActiveInHierarchy()) << "no coins counted, no x3 offer";
    const std::string flips = Object("ResultsCanvas/WinnerList/Box/FlipLine").GetComponent<Text>()->text;
    EXPECT_EQ(flips.find("coins"), std::string::npos) << "the flips pay no coins either: " << flips;
    PressKey(Key::Enter);
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "LevelSelect"; }, 5)) << SceneName();
    StepSeconds(1);
    EXPECT_TRUE(Cup(2).bestTime->Object().ActiveInHierarchy());
    EXPECT_EQ(Cup(2).bestTime->text, LevelButton::BestTimeText(time));
    EXPECT_EQ(Find<LevelButtonContainer>()->NewestTrack(), 3) << "the map is where it was";
}

// A time trial's run becomes the track's best when it beats the kept one, and only then; a best
// run on the same track as laid now rides along as the ghost.
TEST_F(TimeTrialTest, BeatingTheBestTimeReplacesTheBestRun) {
    struct Case {
        double keptSeconds;
        bool isBeaten;
    };
    for (const Case& kept : {Case{999, true}, Case{1, false}}) {
        SCOPED_TRACE(testing::Message() << "best run kept: " << kept.keptSeconds << " s");
        ASSERT_EQ(ReplayStore::Keep(OnePlayerRun(1, kept.keptSeconds)).error, "");
        GameScene::SetAutoplay(true);
        RaceSession::Instance().SetTimeTrial(1);
        Load("Game");
        std::optional<bool> isNewBest;
        Find<ReplayRecorder>()->onKept.Add([&](const ReplayStore::KeepResult& result) { isNewBest = result.isNewBest; });
        RideToTheFinish();
        const double time = PlayerTime();
        EXPECT_EQ(isNewBest, kept.isBeaten);
        const std::optional<Replay> best = ReplayStore::Best(1);
        ASSERT_TRUE(best);
        EXPECT_EQ(*best->PlayerTime(), kept.isBeaten ? time : kept.keptSeconds);
        NewWorld();
    }
}

// The run a time trial kept is the ghost of the next time trial on that track.
TEST_F(TimeTrialTest, TheBestRunRidesAsTheGhostOfTheNextTimeTrial) {
    GameScene::SetAutoplay(true);
    RaceSession::Instance().SetTimeTrial(2);
    Load("Game");
    EXPECT_EQ(Find<GhostRider>()->Bike(), nullptr) << "no best run yet";
    RideToTheFinish();
    NewWorld();
    RaceSession::Instance().SetTimeTrial(2);
    Load("Game");
    EXPECT_NE(Find<GhostRider>()->Bike(), nullptr);
    EXPECT_EQ(Find<GameController>()->Bikes().size(), 1u) << "the ghost is no racer";
}

// The cup shows the kept best time in the player's language, to the hundredth.
TEST_F(TimeTrialTest, TheCupShowsTheBestTime) {
    struct Case {
        const char* language;
        const char* shown;
    };
    ASSERT_EQ(ReplayStore::Keep(OnePlayerRun(1, 41.234)).error, "");
    for (const Case& language : {Case{"en", "Best 41.23 s"}, Case{"es", "Récord 41.23 s"}, Case{"zh-Hans", "最佳 41.23 秒"}}) {
        SCOPED_TRACE(language.language);
        Translations::SetLanguage(language.language);
        Load("LevelSelect");
        StepSeconds(0.5f);
        EXPECT_TRUE(Cup(1).bestTime->Object().ActiveInHierarchy());
        EXPECT_EQ(Cup(1).bestTime->text, language.shown);
        EXPECT_FALSE(Cup(2).bestTime->Object().ActiveInHierarchy()) << "won, but no run kept";
    }
    Translations::SetLanguage("en");
}
