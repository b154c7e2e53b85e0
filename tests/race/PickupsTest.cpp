/*
 * Rides a bike through coins, a reward box and ramps on flat ground and checks what is counted and
 * when. Place sets a pickup into the world, RidingPlayer starts the bike, and the tests step
 * frames before reading the score, the recorded sounds and which objects are still active. The
 * ramp tests spawn from SimplePool and lay the same piece twice, because a pooled piece carries
 * its state into the next use.
 */
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "base/SimplePool.hpp"
#include "race/Coin.hpp"
#include "race/Ramp.hpp"
#include "race/RewardBox.hpp"
#include "support/RaceFixture.hpp"

namespace {

class PickupsTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        track.Flat(60);
    }

    // Name and tag are the same string. With radius 30, a pickup placed 20 above or below the
    // riding line still covers that line.
    template <class Pickup>
    GameObject& Place(const char* tag, Vec3 position) {
        GameObject& object = world->CreateObject(tag);
        object.SetTag(tag);
        object.GetTransform().SetPosition(position);
        object.AddComponent<CircleCollider>(30.f);
        object.AddComponent<Pickup>();
        return object;
    }

    // The player's bike from x 0 with the button held: at x 300 after a second, 900 after 1.75 s.
    GameObject& RidingPlayer() {
        GameObject& bike = BikeAt(0);
        AddPlayer(bike).SetActive(true);
        // One frame sees the press; the empty state published after it keeps later frames from
        // reading a second one. Callers therefore begin their own count one frame into the ride.
        InputState press;
        press.wasMousePressed = true;
        Input::Publish(press);
        StepFrames(1);
        Input::Publish(InputState{});
        return bike;
    }
};

// The balance stays in the wallet: the score is this race's coins, from 0, until the race is over.
TEST_F(PickupsTest, TheTotalCountsThisRaceOnlyUntilCountingStops) {
    GameObject& bike = BikeAt(0);
    AddPlayer(bike);
    std::vector<int> shown;
    auto& score = *bike.GetComponent<PlayerScore>();
    // Added before the first frame, because that frame already announces the total of 0; a later
    // handler would start its list at 4.
    score.onAddCoins.Add([&](int total) { shown.push_back(total); });
    StepFrames(1);
    EXPECT_EQ(score.GetCoins(), 0);
    EXPECT_EQ(score.GetPoints(), 7);
    EXPECT_EQ(shown, std::vector<int>{0});
    // Doubling applies only where the second argument is true: 2 counts as 4, then 1 stays 1,
    // which makes 5.
    score.SetDoubleCoins(true);
    score.AddCoin(2, true);
    score.AddCoin(1, false);
    EXPECT_EQ(score.GetCoins(), 5);
    score.StopCounting();
    score.AddCoin(3, false);
    EXPECT_EQ(score.GetCoins(), 5) << "nothing counts once the player's race is over";
    EXPECT_EQ(shown, (std::vector<int>{0, 4, 5}));
}

TEST_F(PickupsTest, CoinTouchedOverManyFramesCountsOnceAndTwoAtOnceBothCount) {
    const Ref<GameObject> single = Place<Coin>("Coin", {300, TestTrack::RIDE_HEIGHT, 0});
    Place<Coin>("Coin", {900, TestTrack::RIDE_HEIGHT + 20, 0});
    Place<Coin>("Coin", {900, TestTrack::RIDE_HEIGHT - 20, 0});
    GameObject& bike = RidingPlayer();
    auto& score = *bike.GetComponent<PlayerScore>();
    int touchingFrames = 0;
    // These 75 frames take the bike past x 300 but not yet to the pair at 900, so the total must
    // be 1 here and 3 after 60 more.
    for (int frame = 0; frame < 75; ++frame) {
        StepFrames(1);
        // IsFirstHit turns false at the touch, so this counts frames from then on, in which a
        // second count could slip in.
        if (single && !single->GetComponent<Coin>()->IsFirstHit()) ++touchingFrames;
    }
    EXPECT_GT(touchingFrames, 5) << "taken, it floats a while before it goes";
    EXPECT_FALSE(single->ActiveSelf()) << "and then it is parked with its ramp";
    EXPECT_EQ(score.GetCoins(), 1) << "touched in many frames, counted once";
    StepFrames(60);
    EXPECT_EQ(score.GetCoins(), 3);
    EXPECT_EQ(std::count(sounds.events.begin(), sounds.events.end(), "OnCoinPickup"), 3);
    for (const auto& root : world->ActiveScene().Roots()) {
        if (root->Name() == "Coin") {
            EXPECT_FALSE(root->ActiveSelf()) << "taken coins float away and are parked";
        }
    }
}

TEST_F(PickupsTest, RewardBoxIsTakenOnceAndBotsCollectNothing) {
    const Ref<GameObject> box = Place<RewardBox>("RewardBox", {300, TestTrack::RIDE_HEIGHT, 0});
    // Lanes lie 192 apart, so this coin floats one lane above the box, on the bot's path.
    GameObject& coin = Place<Coin>("Coin", {300, TestTrack::RIDE_HEIGHT + 192, 0});
    GameObject& bot = MakeBike(*world, 2, 0, tuning);
    AddBot(bot);
    GameObject& player = RidingPlayer();
    StepFrames(75);
    // Without proof that the bot has passed x 300, an untouched coin would show nothing.
    ASSERT_GT(bot.GetTransform().Position().x, 400);
    EXPECT_TRUE(player.GetComponent<PlayerScore>()->GetRewardBox());
    EXPECT_FALSE(box->ActiveSelf()) << "taken and parked";
    EXPECT_TRUE(coin.GetComponent<Coin>()->IsFirstHit()) << "the bot in lane 2 rode through it";
    EXPECT_EQ(player.GetComponent<PlayerScore>()->GetCoins(), 0);
}

TEST_F(PickupsTest, RampCopiesItsGroundIntoEveryLaneOnceAndMovesItsCoins) {
    const Prefab& prefab = TestTrack::RampPrefab(SMALL_RAMP, 3);
    GameObject& ramp = SimplePool::Spawn(prefab, {50000, 0, 0});
    const auto laneCopies = [&] {
        int copies = 0;
        for (size_t i = 0; i < ramp.ChildCount(); ++i) copies += ramp.Child(i).GetComponent<EdgeCollider>() ? 1 : 0;
        return copies;
    };
    EXPECT_EQ(laneCopies(), 5) << "the main edge and four copies";
    const Vec2 lip = TestTrack::RampPoints(SMALL_RAMP).back();
    for (int lane = 0; lane < 5; ++lane) {
        // The ray falls from 2000 to -1000, one unit before the ramp's last point so that it meets
        // the edge. The mask admits one lane only, otherwise a higher copy would stop the ray
        // first.
        const RaycastHit hit = Physics::Raycast({50000 + lip.x - 1, 2000}, {0, -1}, 3000,
                                                PhysicsLayers::GetMask({"Lane" + std::to_string(lane)}));
        ASSERT_TRUE(hit) << "lane " << lane;
        EXPECT_NEAR(hit.point.y, lip.y + 192.f * static_cast<float>(lane), 1) << "lane " << lane;
    }

    auto& component = *ramp.GetComponent<Ramp>();
    GameObject& coins = *component.coinContainer;
    const Vec3 start = coins.GetTransform().localPosition;
    component.MoveCoinsToCorrectLane(2);
    // Two lanes up is 2 * 192 = 384, with z moved by 2. Lane 0 must give the start again, so the
    // offset is taken from there and never added up.
    EXPECT_EQ(coins.GetTransform().localPosition, (start + Vec3{0, 384, 2}));
    component.MoveCoinsToCorrectLane(0);
    EXPECT_EQ(coins.GetTransform().localPosition, start);

    SimplePool::Despawn(ramp);
    GameObject& reused = SimplePool::Spawn(prefab, {60000, 0, 0});
    // The lambda still looks at the first reference, so the count below means something only if
    // the pool returned the same object.
    ASSERT_EQ(&reused, &ramp);
    EXPECT_EQ(laneCopies(), 5) << "a piece from the pool keeps its copies";
    const RaycastHit moved = Physics::Raycast({60000 + lip.x - 1, 2000}, {0, -1}, 3000, PhysicsLayers::GetMask({"Lane4"}));
    ASSERT_TRUE(moved) << "the copies moved with the piece";
    EXPECT_NEAR(moved.point.y, lip.y + 4 * 192, 1);
}

TEST_F(PickupsTest, ARampLaidAgainFromThePoolBringsBackTheCoinsTakenLastTime) {
    const Prefab& prefab = TestTrack::RampPrefab(SMALL_RAMP, 3);
    GameObject& ramp = SimplePool::Spawn(prefab, {70000, 0, 0});
    auto& component = *ramp.GetComponent<Ramp>();
    std::vector<Coin*> coins;
    component.coinContainer->GetComponentsInChildren(coins, true);
    ASSERT_EQ(coins.size(), 3u);
    // Kept as a local position, so laying the ramp at 80000 instead of 70000 does not disturb the
    // comparison.
    const Vec3 home = coins[0]->Object().GetTransform().localPosition;
    coins[0]->HitByPlayer();
    StepFrames(30);
    EXPECT_FALSE(coins[0]->Object().ActiveSelf());
    EXPECT_FALSE(coins[0]->IsFirstHit());

    SimplePool::Despawn(ramp);
    SimplePool::Spawn(prefab, {80000, 0, 0});
    component.RestorePickups();
    EXPECT_TRUE(coins[0]->Object().ActiveSelf());
    EXPECT_TRUE(coins[0]->IsFirstHit()) << "it can be taken again";
    EXPECT_EQ(coins[0]->Object().GetTransform().localPosition, home) << "back where it floated from";
}

}  // namespace
