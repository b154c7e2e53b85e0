#include <algorithm>
#include <cmath>
#include <set>

#include "career/Wallet.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "raceflow/BikeBuilder.hpp"
#include "race/FirstJumpLesson.hpp"
#include "raceflow/GameController.hpp"
#include "race/PlayerScore.hpp"
#include "support/RaceSceneFixture.hpp"

namespace {

struct LaneCase {
    const char* name;
    int track;
    std::vector<int> lanes;
};

}  // namespace

// Lane n starts 192 units above lane 1 and one unit further back, drawn behind it.
TEST_F(RaceSceneTest, BikesTakeTheirLanesWithThePlayerInLaneOne) {
    for (const LaneCase& lane : {LaneCase{"normal", 1, {1, 2, 3, 4, 5}}, LaneCase{"finals", 3, {1, 3, 5}}}) {
        SCOPED_TRACE(lane.name);
        Restart();
        ASSERT_NO_FATAL_FAILURE(LoadRace(lane.track));
        ASSERT_EQ(controller->Bikes().size(), lane.lanes.size());
        EXPECT_TRUE(controller->BikeInfos().front()->isPlayer);
        EXPECT_EQ(controller->Player(), &Bike(0));
        for (size_t i = 0; i < lane.lanes.size(); ++i) {
            const auto below = static_cast<float>(lane.lanes[i] - 1);
            const Vec3 actual = Bike(i).GetTransform().Position();
            EXPECT_FLOAT_EQ(actual.y, BikePhysics::RIDE_HEIGHT + 192 * below) << "bike " << i;
            EXPECT_FLOAT_EQ(actual.z, below) << "bike " << i;
            EXPECT_EQ(Bike(i).GetComponent<IsPlayer>() != nullptr, i == 0);
        }
    }
}

TEST(BikeBuilderTest, DrawOrderPutsLaneOneInFront) {
    for (int lane = 1; lane <= 5; ++lane) {
        EXPECT_EQ(BikeBuilder::BikeSortingOrder(lane), 7 - lane);
        EXPECT_EQ(BikeBuilder::TrailSortingOrder(lane), 6 - lane);
    }
}

// Three of the five 50 CC speed blocks, each a fifth of the bar's 0.2 over the 0.8 start: 0.92.
TEST_F(RaceSceneTest, ThePlayersModifiersAreReloadedAndSharedWithItsPhysics) {
    SaveSystem::Instance().GetState().UPGRADE_VALUES[SaveState::Keys::SPEED_UPGRADE][0] = 3;
    ASSERT_NO_FATAL_FAILURE(LoadRace());
    const auto& player = controller->BikeInfos().front();
    EXPECT_EQ(&PhysicsOf(Bike(0)).GetBikeData(), player->upgradeData.get());
    EXPECT_FLOAT_EQ(player->upgradeData->maxSpeedModifier, 0.92f);
    EXPECT_EQ(&PhysicsOf(Bike(1)).GetBikeData(), controller->BikeInfos()[1]->upgradeData.get());
}

// The bots come in one by one, a quarter to half a second apart; the sixth slot of the release
// order never costs a wait, wherever it falls.
TEST_F(RaceSceneTest, BotsAreReleasedOneByOneWithoutAWaitForTheEmptySlot) {
    for (int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(seed);
        Restart();
        Random::InitState(seed);
        ASSERT_NO_FATAL_FAILURE(LoadRace());
        std::vector<double> releasedAt(controller->Bikes().size(), -1);
        for (int frame = 0; frame < 240; ++frame) {
            for (size_t i = 0; i < releasedAt.size(); ++i) {
                if (releasedAt[i] < 0 && Bike(i).ActiveSelf()) releasedAt[i] = world->time.time;
            }
            StepFrames(1);
        }
        // The player's bike is there from the start and takes its turn (and its wait) unseen, so
        // two bots lie one or two waits apart.
        std::vector<double> bots(releasedAt.begin() + 1, releasedAt.end());
        std::sort(bots.begin(), bots.end());
        ASSERT_GE(bots.front(), 0) << "a bot was never released";
        for (size_t i = 1; i < bots.size(); ++i) {
            const double gap = bots[i] - bots[i - 1];
            EXPECT_GE(gap, GameController::RELEASE_MIN_SECONDS - FRAME) << "between releases " << i - 1 << " and " << i;
            EXPECT_LE(gap, 2 * GameController::RELEASE_MAX_SECONDS + FRAME) << "between releases " << i - 1 << " and " << i;
        }
        // Five turns of five waits: the last bot is in after at most four of them.
        EXPECT_LE(bots.back() - releasedAt.front(), 4 * GameController::RELEASE_MAX_SECONDS + FRAME);
    }
}

TEST(ReleaseOrderTest, ReleaseOrderIsAPermutationOfSixSlots) {
    Random::InitState(11);
    const std::vector<int> order = GameController::ReleaseOrder();
    EXPECT_EQ(std::set<int>(order.begin(), order.end()), (std::set<int>{0, 1, 2, 3, 4, 5}));
}

// The countdown comes up half a second in; the race, every bike's control with it, starts as its
// "go" shows.
TEST_F(RaceSceneTest, TheCountdownStartsHalfASecondInAndSwitchesEveryControlOn) {
    ASSERT_NO_FATAL_FAILURE(LoadRace());
    GameObject& countdown = ui->countdown->Object();
    StepSeconds(0.45f);
    EXPECT_FALSE(countdown.ActiveSelf());
    StepSeconds(0.1f);
    EXPECT_TRUE(countdown.ActiveSelf());
    EXPECT_FALSE(controller->IsRaceStarted());
    for (const Ref<GameObject>& bike : controller->Bikes()) EXPECT_FALSE(InputOf(*bike).IsActive());
    ASSERT_TRUE(StepUntil([&] { return controller->IsRaceStarted(); }, 4));
    for (const Ref<GameObject>& bike : controller->Bikes()) EXPECT_TRUE(InputOf(*bike).IsActive());
}

// The first race teaches in play: marked as taught (on disk at once, for a player who quits
// during it) and started by the countdown without waiting on the player. The next race is not
// taught again. The scene always wires the lesson, so the how-to-play popup the race controller
// would open without one never comes up in the game.
TEST_F(RaceSceneTest, TheFirstRaceIsTaughtOnceAndStartsByItself) {
    SettingsStore::DeleteKey(GameController::TUTORIAL_KEY);
    ASSERT_NO_FATAL_FAILURE(LoadRace());
    auto& lesson = *Find<FirstJumpLesson>();
    StepSeconds(GameController::OPENING_WAIT_SECONDS + FRAME);
    EXPECT_NE(lesson.CurrentStep(), FirstJumpLesson::Step::Idle);
    SettingsStore::ResetForTests();
    EXPECT_EQ(SettingsStore::GetInt(GameController::TUTORIAL_KEY), 1) << "on disk";
    EXPECT_TRUE(StepUntil([&] { return controller->IsRaceStarted(); }, 4));

    StartNewRun();
    ASSERT_NO_FATAL_FAILURE(LoadRace());
    StepSeconds(GameController::OPENING_WAIT_SECONDS + FRAME);
    EXPECT_EQ(Find<FirstJumpLesson>()->CurrentStep(), FirstJumpLesson::Step::Idle);
    EXPECT_TRUE(StepUntil([&] { return controller->IsRaceStarted(); }, 4));
}

TEST_F(RaceSceneTest, ABikeExactlyOnTheGoalHasNotFinished) {
    ASSERT_NO_FATAL_FAILURE(LoadRaceUnderWay());
    Park();
    // Checked at once: a frame would let the bike roll a little.
    PlaceAt(Bike(1), GoalX());
    controller->CheckForWinners();
    EXPECT_TRUE(controller->Winners().empty());
    PlaceAt(Bike(1), GoalX() + 0.01f);
    controller->CheckForWinners();
    ASSERT_EQ(controller->Winners().size(), 1u);
    EXPECT_EQ(controller->Winners().front(), controller->BikeInfos()[1]);
}

TEST_F(RaceSceneTest, OnlyTheFirstFinisherFiresTheConfettiAndPlaysTheWinAnimation) {
    ASSERT_NO_FATAL_FAILURE(LoadRaceUnderWay());
    Park();
    PlaceAt(Bike(2), GoalX() + 10);
    StepFrames(1);
    const std::vector<ParticleSystem*> confetti = Confetti();
    ASSERT_FALSE(confetti.empty());
    const auto isAnyPlaying = [&confetti] {
        return std::any_of(confetti.begin(), confetti.end(), [](const ParticleSystem* system) { return system->IsPlaying(); });
    };
    EXPECT_TRUE(isAnyPlaying());
    for (ParticleSystem* system : confetti) system->Stop(true);
    // Put over the line together between two steps: they crossed at the same moment, a true tie.
    for (const size_t i : {0u, 3u}) PlaceAt(Bike(i), GoalX() + 10);
    StepFrames(1);
    EXPECT_FALSE(isAnyPlaying());
    for (size_t i = 0; i < controller->Bikes().size(); ++i) {
        EXPECT_EQ(AnimationOf(Bike(i)) == "win", i == 2) << "bike " << i << " plays " << AnimationOf(Bike(i));
    }
    ASSERT_EQ(controller->Winners().size(), 3u);
    EXPECT_EQ(controller->Placements(), (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(controller->FinishTimes()[1], controller->FinishTimes()[2]);
    ASSERT_EQ(results->Rows().size(), 3u);
    EXPECT_EQ(results->Rows()[1].place, 2);
    EXPECT_EQ(results->Rows()[2].place, 2) << "a tie is shown as one place";
}

// Timed at the moment within the step that it crossed, the bike moving evenly through the step; and
// placed by that moment, not by the order of the list: bike 2, nearer the line, is first.
TEST_F(RaceSceneTest, ABikeIsTimedAtTheMomentItCrossedTheLineWithinTheStep) {
    ASSERT_NO_FATAL_FAILURE(LoadRaceUnderWay());
    Park();
    PlaceAt(Bike(1), GoalX() - 8);
    PlaceAt(Bike(2), GoalX() - 2);
    for (const size_t i : {1u, 2u}) PhysicsOf(Bike(i)).SetMoveSpeed(900);
    std::vector<float> startX;
    world->onFixedStep.Add([&] {
        startX = {Bike(1).GetTransform().Position().x, Bike(2).GetTransform().Position().x};
    });
    const uint64_t stepsBefore = controller->RaceSteps();
    StepFrames(1);
    ASSERT_EQ(controller->Winners().size(), 2u) << "both crossed in the frame's one step";
    const double step = world->time.fixedDeltaTime;
    auto expected = [&](size_t bike, float fromX) {
        const float toX = Bike(bike).GetTransform().Position().x;
        return (static_cast<double>(stepsBefore) + (GoalX() - fromX) / static_cast<double>(toX - fromX)) * step;
    };
    EXPECT_EQ(controller->Winners()[0], controller->BikeInfos()[2]);
    EXPECT_NEAR(controller->FinishTimes()[0], expected(2, startX[1]), 1e-9);
    EXPECT_NEAR(controller->FinishTimes()[1], expected(1, startX[0]), 1e-9);
    EXPECT_GT(controller->FinishTimes()[0], static_cast<double>(stepsBefore) * step);
    EXPECT_EQ(controller->Placements(), (std::vector<int>{1, 2}));
}

TEST_F(RaceSceneTest, ABikeFinishingInTheAirKeepsItsControlUntilItLands) {
    ASSERT_NO_FATAL_FAILURE(LoadRaceUnderWay());
    GameObject& flier = Bike(1);
    GameObject& rider = Bike(2);
    PlaceAt(rider, GoalX() + 5);
    PlaceAt(flier, GoalX() + 5);
    Vec3 high = flier.GetTransform().Position();
    high.y += 300;
    flier.GetTransform().SetPosition(high);
    StepFrames(1);
    ASSERT_FALSE(PhysicsOf(flier).IsGrounded());
    EXPECT_TRUE(InputOf(flier).IsActive());
    EXPECT_FALSE(InputOf(rider).IsActive()) << "a bike on the ground loses its control at once";
    for (int frame = 0; frame < 120 && !PhysicsOf(flier).IsGrounded(); ++frame) StepFrames(1);
    ASSERT_TRUE(PhysicsOf(flier).IsGrounded());
    StepFrames(1);
    EXPECT_FALSE(InputOf(flier).IsActive());
}

TEST_F(RaceSceneTest, ResultsShowOneAndAHalfSecondsAfterThePlayerFinishes) {
    ASSERT_NO_FATAL_FAILURE(LoadRaceUnderWay());
    Park();
    PlaceAt(Bike(0), GoalX() + 10);
    StepFrames(1);
    StepSeconds(1.4f);
    EXPECT_FALSE(results->Object().ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_TRUE(results->Object().ActiveSelf());
    // Bots that come in later still get their rows, while the panel shows.
    PlaceAt(Bike(1), GoalX() + 10);
    StepFrames(1);
    EXPECT_EQ(results->BikesAdded(), 2);
    EXPECT_EQ(results->Rows().back().place, 2);
}

// 12 coins picked up in the first engine class: 12 x 0.5 + 12 = 18, banked once on close.
TEST_F(RaceSceneTest, AFinishBanksTheCoinsWithTheBonusOnce) {
    ASSERT_NO_FATAL_FAILURE(LoadRaceUnderWay());
    Park();
    Bike(0).GetComponent<PlayerScore>()->AddCoin(12, false);
    PlaceAt(Bike(0), GoalX() + 10);
    StepFrames(1);
    const int award = 18;
    EXPECT_EQ(results->coinCounter->TotalCoins(), award);
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, SAVED_COINS) << "nothing is banked before the list closes";
    StepSeconds(2);
    results->Close();
    results->Close();
    results->coinCounter->SaveCoins();
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, SAVED_COINS + award);
    EXPECT_EQ(Wallet::Instance().PendingAward(), award) << "kept for the map's count-up";
    // Written as the race is left, with the rest of its outcome; the winner's loot comes between.
    ui->GoToMenu();
    SaveSystem::ResetForTests();
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, SAVED_COINS + award) << "the award is on disk";
}

TEST_F(RaceSceneTest, ACrashBanksThePickedUpCoinsWithoutTheBonus) {
    ASSERT_NO_FATAL_FAILURE(LoadRaceUnderWay());
    auto& score = *Bike(0).GetComponent<PlayerScore>();
    score.AddCoin(12, false);
    PhysicsOf(Bike(0)).onCrash(true, score.GetCoins());
    EXPECT_TRUE(ui->crashPopup->ActiveSelf());
    EXPECT_EQ(Wallet::Instance().PendingAward(), 12);
    EXPECT_EQ(ui->crashCoins->text, "12");
    // Written as the race is left, with the rest of its outcome.
    ui->GoToMenu();
    SaveSystem::ResetForTests();
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, SAVED_COINS + 12);
    // A crash is the end of the player's race: a second one banks nothing more.
    PhysicsOf(Bike(0)).onCrash(true, score.GetCoins());
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, SAVED_COINS + 12);
}

TEST_F(RaceSceneTest, AWinOnTheNewestTrackUnlocksTheNext) {
    ASSERT_NO_FATAL_FAILURE(LoadRaceUnderWay());
    Park();
    PlaceAt(Bike(0), GoalX() + 10);
    StepFrames(1);
    EXPECT_EQ(SaveSystem::Instance().GetState().LEVELS_UNLOCKED, 2);
}
