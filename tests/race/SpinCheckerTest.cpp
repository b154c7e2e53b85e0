/*
 * Checks how turns in the air are counted and rewarded: a completed turn raises onSpin, touchdown
 * turns the count into one boost, and the player's turns also throw coins. AirborneBike switches
 * the physics off and Turn feeds in one angle per frame, while calling onLanding by hand stands in
 * for touchdown. The fixture collects the reported counts in spinsRaised.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Prefab.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "base/SimplePool.hpp"
#include "race/SpinChecker.hpp"
#include "support/RaceFixture.hpp"

namespace {

using Math::TWO_PI;

// The bike's angle is set by hand: the physics has taken the bike into the air and then stands
// still, so the spin checker sees exactly the angles a test gives it.
class SpinCheckerTest : public RaceTest {
protected:
    GameObject& AirborneBike(bool isPlayer) {
        GameObject& bike = BikeAt(-100000, 5000);
        if (isPlayer) AddPlayer(bike);
        // The physics needs this frame to take the bike as airborne, so it must run before the
        // physics is switched off.
        StepFrames(1);
        PhysicsOf(bike).SetEnabled(false);
        bike.GetComponent<SpinChecker>()->onSpin.Add([this](int turns) { spinsRaised.push_back(turns); });
        return bike;
    }

    // Turns the bike from `from` to `to` radians in steps of at most 0.5, one per frame.
    void Turn(GameObject& bike, float from, float to) {
        // Three turns are about 18.85 radians and take 38 steps. At least one step is made, so
        // equal angles do not divide by zero.
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(to - from) / 0.5f)));
        for (int i = 1; i <= steps; ++i) {
            // Worked out from the start each time, so rounding does not build up and the last step
            // ends at the target.
            const float angle = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
            // The physics keeps its angle within one turn either way.
            PhysicsOf(bike).SetAngle(std::fmod(angle, TWO_PI));
            StepFrames(1);
        }
    }

    std::vector<int> spinsRaised;
};

TEST_F(SpinCheckerTest, ThreeTurnsPayOneBoostOfStrengthThreeAtTouchdown) {
    GameObject& bike = AirborneBike(false);
    Turn(bike, 0, 3 * TWO_PI);
    EXPECT_EQ(spinsRaised, (std::vector<int>{1, 2, 3}));
    BikePhysics& physics = PhysicsOf(bike);
    EXPECT_FALSE(physics.GetBoost().IsBoostActive()) << "paid out only at touchdown";
    // The first landing uses up the three turns; the second finds none and must not add a boost.
    physics.onLanding(0, 0, -500);
    ASSERT_EQ(physics.GetBoost().BoostList().size(), 1u);
    const BoostObj& boost = physics.GetBoost().BoostList().front();
    EXPECT_EQ(boost.boostStrength, 3);
    EXPECT_NEAR(boost.startMaxSpeedMod, 1.4839f, 1e-4);
    EXPECT_NEAR(boost.time, 0.75f, 1e-6);
    physics.onLanding(0, 0, -500);
    EXPECT_EQ(physics.GetBoost().BoostList().size(), 1u) << "paid once";
    EXPECT_TRUE(sounds.events.empty()) << "a bot's turns make no sound";
}

TEST_F(SpinCheckerTest, FirstTurnCompletesAtATenthShortOfAFullCircle) {
    GameObject& bike = AirborneBike(false);
    // Stops 0.01 short of the threshold, which lies 0.1 before the full circle; the next call
    // crosses it in a single step of 0.02.
    Turn(bike, 0, TWO_PI - 0.1f - 0.01f);
    EXPECT_TRUE(spinsRaised.empty());
    Turn(bike, TWO_PI - 0.11f, TWO_PI - 0.09f);
    EXPECT_EQ(spinsRaised, std::vector<int>{1});
}

TEST_F(SpinCheckerTest, SpinningBackwardsNeverCompletesATurn) {
    GameObject& bike = AirborneBike(false);
    Turn(bike, 0, -3 * TWO_PI);
    EXPECT_TRUE(spinsRaised.empty());
    PhysicsOf(bike).onLanding(0, 0, -500);
    EXPECT_FALSE(PhysicsOf(bike).GetBoost().IsBoostActive());
}

TEST_F(SpinCheckerTest, PlayersTurnsThrowCoinsThatCountOnArrival) {
    static const Prefab flyingCoin{"TestFlyingCoin", [](GameObject& root) { root.AddComponent<SpriteRenderer>(); }};
    for (const bool isDoubled : {false, true}) {
        SCOPED_TRACE(isDoubled ? "double coins" : "single coins");
        GameObject& bike = AirborneBike(true);
        bike.GetComponent<SpinChecker>()->flyingCoin = &flyingCoin;
        auto& score = *bike.GetComponent<PlayerScore>();
        score.SetDoubleCoins(isDoubled);
        const int start = score.GetCoins();
        // Cleared on each pass, or the second would also count the four sounds of the first.
        sounds.events.clear();
        Turn(bike, 0, 4 * TWO_PI);
        // A turn throws as many coins as its number, but at most 3, so four turns give 9, or 18
        // doubled. The sound plays once per turn, not per coin.
        const int thrown = (1 + 2 + 3 + 3) * (isDoubled ? 2 : 1);
        EXPECT_EQ(std::count(sounds.events.begin(), sounds.events.end(), "OnCoinEject"), 4);
        // Coins of early turns may have landed by now, so only a total below the full number can
        // be expected.
        EXPECT_LT(score.GetCoins() - start, thrown) << "still flying";
        StepFrames(static_cast<int>(1.15f * 60));
        EXPECT_EQ(score.GetCoins() - start, thrown) << "all arrived within 1.1 s";
        EXPECT_EQ(bike.ChildCount(), 1u) << "the coins left the bike for the pool; only the sprite stays";
        world->Destroy(bike);
        // Lets the first bike go before the second pass builds its own.
        StepFrames(1);
    }
}

}  // namespace
