#include <algorithm>
#include <cmath>
#include <set>

#include "career/Wallet.hpp"
#include "career/BikeUpgradeDataHelperMethods.hpp"
#include "career/UpgradeShop.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "raceflow/BikeBuilder.hpp"
#include "raceflow/GameController.hpp"
#include "race/PlayerScore.hpp"
#include "race/RaceSceneFixture.hpp"

namespace {

struct LaneCase {
    const char* name;
    int track;
    std::vector<int> lanes;
};

}  // namespace

TEST_F(RaceSceneTest, BikesTakeTheirLanesWithThePlayerInLaneOne) {
    for (const LaneCase& lane : {LaneCase{"normal", 1, {1, 2, 3, 4, 5}}, LaneCase{"finals", 3, {1, 3, 5}}}) {
        SCOPED_TRACE(lane.name);
        world.reset();  // one world at a time
        world = std::make_unique<World>();
        LevelController::ResetForTests();
        BuildRace(lane.track);
        ASSERT_EQ(controller->Bikes().size(), lane.lanes.size());
        EXPECT_TRUE(controller->BikeInfos().front()->isPlayer);
        EXPECT_EQ(controller->Player(), &Bike(0));
        for (size_t i = 0; i < lane.lanes.size(); ++i) {
            const Vec3 expected = TestTrack::LanePosition(lane.lanes[i], 0);
            const Vec3 actual = Bike(i).GetTransform().Position();
            EXPECT_FLOAT_EQ(actual.y, expected.y) << "bike " << i;
            EXPECT_FLOAT_EQ(actual.z, expected.z) << "bike " << i;
            EXPECT_EQ(Bike(i).GetComponent<IsPlayer>() != nullptr, i == 0);
        }
    }
}

TEST_F(RaceSceneTest, DrawOrderPutsLaneOneInFront) {
    for (int lane = 1; lane <= 5; ++lane) {
        EXPECT_EQ(BikeBuilder::BikeSortingOrder(lane), 7 - lane);
        EXPECT_EQ(BikeBuilder::TrailSortingOrder(lane), 6 - lane);
    }
}

TEST_F(RaceSceneTest, ThePlayersModifiersAreReloadedAndSharedWithItsPhysics) {
    SaveState saved = SaveSystem::GetState();
    saved.UPGRADE_VALUES[SaveState::Keys::SPEED_UPGRADE][0] = 3;
    SaveSystem::SetState(saved, false);
    BuildRace();
    const auto& player = controller->BikeInfos().front();
    EXPECT_EQ(&PhysicsOf(Bike(0)).GetBikeData(), player->upgradeData.get());
    EXPECT_FLOAT_EQ(player->upgradeData->maxSpeedModifier,
                    BikeUpgradeDataHelperMethods::StatValue(saved, SaveState::Keys::SPEED_UPGRADE));
    EXPECT_EQ(&PhysicsOf(Bike(1)).GetBikeData(), controller->BikeInfos()[1]->upgradeData.get());
}

// The bots come in one by one, a quarter to half a second apart; the sixth slot of the release
// order never costs a wait, wherever it falls.
TEST_F(RaceSceneTest, BotsAreReleasedOneByOneWithoutAWaitForTheEmptySlot) {
    for (int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(seed);
        world.reset();  // one world at a time
        world = std::make_unique<World>();
        LevelController::ResetForTests();
        Random::InitState(seed);
        BuildRace();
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

TEST_F(RaceSceneTest, ReleaseOrderIsAPermutationOfSixSlots) {
    Random::InitState(11);
    const std::vector<int> order = GameController::ReleaseOrder();
    EXPECT_EQ(std::set<int>(order.begin(), order.end()), (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(RaceSceneTest, TheCountdownStartsHalfASecondInAndSwitchesEveryControlOn) {
    BuildRace();
    StepSeconds(0.45f);
    EXPECT_FALSE(controller->IsRaceStarted());
    StepSeconds(0.1f);
    EXPECT_TRUE(controller->IsRaceStarted());
    StepSeconds(2.5f);
    for (const Ref<GameObject>& bike : controller->Bikes()) EXPECT_TRUE(InputOf(*bike).IsActive());
}

TEST_F(RaceSceneTest, TheHowToPlayPopupComesOnTheFirstRaceOnly) {
    SettingsStore::DeleteKey(GameController::TUTORIAL_KEY);
    world->CreateObject("InfoPopup").SetActive(false);
    BuildRace();
    // Wired after the build so the popup exists when the opening reads it.
    controller->infoPop = world->ActiveScene().Find("InfoPopup");
    StepSeconds(1);
    EXPECT_TRUE(controller->infoPop->ActiveSelf());
    EXPECT_FALSE(controller->IsRaceStarted());
    EXPECT_EQ(SettingsStore::GetInt(GameController::TUTORIAL_KEY), 1);
    controller->StartCountDown();
    StepFrames(1);
    EXPECT_TRUE(controller->IsRaceStarted());
    EXPECT_FALSE(controller->infoPop->ActiveSelf());
}

TEST_F(RaceSceneTest, ABikeExactlyOnTheGoalHasNotFinished) {
    BuildRace();
    StepSeconds(3);
    Park();
    // Checked at once: a frame would let the bike roll a little.
    PlaceAt(Bike(1), GOAL_X);
    controller->CheckForWinners();
    EXPECT_TRUE(controller->Winners().empty());
    PlaceAt(Bike(1), GOAL_X + 0.01f);
    controller->CheckForWinners();
    ASSERT_EQ(controller->Winners().size(), 1u);
    EXPECT_EQ(controller->Winners().front(), controller->BikeInfos()[1]);
}

TEST_F(RaceSceneTest, OnlyTheFirstFinisherFiresTheConfettiAndPlaysTheWinAnimation) {
    BuildRace();
    StepSeconds(3);
    Park();
    PlaceAt(Bike(2), GOAL_X + 10);
    StepFrames(1);
    EXPECT_TRUE(confetti->IsPlaying());
    confetti->Stop(true);
    // Put over the line together between two steps: they crossed at the same moment, a true tie.
    for (const size_t i : {0u, 3u}) PlaceAt(Bike(i), GOAL_X + 10);
    StepFrames(1);
    EXPECT_FALSE(confetti->IsPlaying());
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
    BuildRace();
    StepSeconds(3);
    Park();
    PlaceAt(Bike(1), GOAL_X - 8);
    PlaceAt(Bike(2), GOAL_X - 2);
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
        return (static_cast<double>(stepsBefore) + (GOAL_X - fromX) / static_cast<double>(toX - fromX)) * step;
    };
    EXPECT_EQ(controller->Winners()[0], controller->BikeInfos()[2]);
    EXPECT_NEAR(controller->FinishTimes()[0], expected(2, startX[1]), 1e-9);
    EXPECT_NEAR(controller->FinishTimes()[1], expected(1, startX[0]), 1e-9);
    EXPECT_GT(controller->FinishTimes()[0], static_cast<double>(stepsBefore) * step);
    EXPECT_EQ(controller->Placements(), (std::vector<int>{1, 2}));
}

TEST_F(RaceSceneTest, ABikeFinishingInTheAirKeepsItsControlUntilItLands) {
    BuildRace();
    StepSeconds(3);
    GameObject& flier = Bike(1);
    GameObject& rider = Bike(2);
    PlaceAt(rider, GOAL_X + 5);
    PlaceAt(flier, GOAL_X + 5);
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
    BuildRace();
    StepSeconds(3);
    Park();
    PlaceAt(Bike(0), GOAL_X + 10);
    StepFrames(1);
    StepSeconds(1.4f);
    EXPECT_FALSE(results->Object().ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_TRUE(results->Object().ActiveSelf());
    // Bots that come in later still get their rows, while the panel shows.
    PlaceAt(Bike(1), GOAL_X + 10);
    StepFrames(1);
    EXPECT_EQ(results->BikesAdded(), 2);
    EXPECT_EQ(results->Rows().back().place, 2);
}

// 12 coins picked up in the first engine class: 12 x 0.5 + 12 = 18, banked once on close.
TEST_F(RaceSceneTest, AFinishBanksTheCoinsWithTheBonusOnce) {
    BuildRace();
    StepSeconds(3);
    Park();
    Bike(0).GetComponent<PlayerScore>()->AddCoin(12, false);
    PlaceAt(Bike(0), GOAL_X + 10);
    StepFrames(1);
    const int award = 18;
    EXPECT_EQ(results->coinCounter->TotalCoins(), award);
    EXPECT_EQ(SaveSystem::GetState().PLAYER_COINS, SAVED_COINS) << "nothing is banked before the list closes";
    StepSeconds(2);
    results->Close();
    results->Close();
    results->coinCounter->SaveCoins();
    EXPECT_EQ(SaveSystem::GetState().PLAYER_COINS, SAVED_COINS + award);
    EXPECT_EQ(Wallet::PendingAward(), award) << "kept for the map's count-up";
    SaveSystem::ResetForTests();
    EXPECT_EQ(SaveSystem::GetState().PLAYER_COINS, SAVED_COINS + award) << "the award is on disk";
}

TEST_F(RaceSceneTest, ACrashBanksThePickedUpCoinsWithoutTheBonus) {
    BuildRace();
    StepSeconds(3);
    auto& score = *Bike(0).GetComponent<PlayerScore>();
    score.AddCoin(12, false);
    PhysicsOf(Bike(0)).onCrash(true, score.GetCoins());
    EXPECT_TRUE(crashPopup->ActiveSelf());
    EXPECT_EQ(Wallet::PendingAward(), 12);
    EXPECT_EQ(ui->crashCoins->text, "12");
    // Written as the race is left, with the rest of its outcome.
    ui->GoToMenu();
    SaveSystem::ResetForTests();
    EXPECT_EQ(SaveSystem::GetState().PLAYER_COINS, SAVED_COINS + 12);
    // A crash is the end of the player's race: a second one banks nothing more.
    PhysicsOf(Bike(0)).onCrash(true, score.GetCoins());
    EXPECT_EQ(SaveSystem::GetState().PLAYER_COINS, SAVED_COINS + 12);
}

TEST_F(RaceSceneTest, AWinOnTheNewestTrackUnlocksTheNext) {
    BuildRace();
    StepSeconds(3);
    Park();
    PlaceAt(Bike(0), GOAL_X + 10);
    StepFrames(1);
    EXPECT_EQ(SaveSystem::GetState().LEVELS_UNLOCKED, 2);
}
