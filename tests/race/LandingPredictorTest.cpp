#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "race/LandingPredictor.hpp"
#include "race/PlayerScore.hpp"
#include "race/SpinChecker.hpp"
#include "scenes/GameServices.hpp"
#include "support/TestBikes.hpp"
#include "support/TestTrack.hpp"

namespace {

constexpr float STEP = 1.f / 60.f;
constexpr float DROP_HEIGHT = 1500;
constexpr float FORWARD_SPEED = 800;

// One bike on the authored ride dropped from a height over flat ground, one physics step a frame,
// with its touchdown and the turns it counted noted.
struct Drop {
    std::unique_ptr<World> world = std::make_unique<World>();
    TestTrack ground{*world};
    GameObject* bike = nullptr;
    BikePhysics* physics = nullptr;
    SpinChecker* spins = nullptr;
    int steps = 0;
    int touchdownStep = -1;
    float landingErrorDegrees = 0;
    int turns = 0;
    bool hasCrashed = false;

    explicit Drop(bool isPlayer) {
        // The player's score starts from the save.
        GameServices::MakeRunServices();
        const BikeTuning tuning = AuthoredTuning();
        world->time.fixedDeltaTime = tuning.fixedStepSeconds;
        ground.Flat(40);
        bike = &MakeBike(*world, 1, 0, tuning);
        if (isPlayer) bike->AddComponent<PlayerScore>();
        physics = bike->GetComponent<BikePhysics>();
        spins = bike->GetComponent<SpinChecker>();
        bike->GetTransform().SetPosition({0, DROP_HEIGHT, 0});
        physics->SetMoveSpeed(FORWARD_SPEED);
        physics->onLanding.Add([this](float, float deltaAngle, float) {
            if (touchdownStep >= 0) return;
            touchdownStep = steps;
            landingErrorDegrees = Math::ToDegrees(deltaAngle);
        });
        physics->onCrash.Add([this](bool, int) { hasCrashed = true; });
        spins->onSpin.Add([this](int counted) { turns = counted; });
        world->Step(0);
        Step(false);
    }

    void Step(bool isHeld) {
        physics->Drive(isHeld);
        world->Step(STEP);
        ++steps;
    }
    [[nodiscard]] bool IsDown() const { return touchdownStep >= 0; }
};

// The predictor follows the physics: the touchdown step, the turns and the landing angle come out
// as the ride then gives them, for a let-go early, late and never.
TEST(LandingPredictorTest, PredictsTheTouchdownTurnsAndAngleThePhysicsGives) {
    for (const int hold : {0, 20, 45, 70, 200}) {
        Drop drop(false);
        const LandingPredictor::Flight flight = LandingPredictor::PredictFlight(*drop.physics);
        ASSERT_TRUE(flight.isKnown);
        const LandingPredictor::Landing predicted =
            LandingPredictor::PredictLanding(*drop.physics, drop.spins->RotationInAir(), hold, flight);
        const int startStep = drop.steps;
        for (int step = 0; step < 600 && !drop.IsDown(); ++step) drop.Step(step < hold);
        ASSERT_TRUE(drop.IsDown()) << "hold " << hold;
        EXPECT_NEAR(drop.touchdownStep - startStep, flight.steps + 1, 1) << "hold " << hold;
        EXPECT_EQ(drop.turns, predicted.turns) << "hold " << hold;
        EXPECT_NEAR(drop.landingErrorDegrees, predicted.errorDegrees, 4) << "hold " << hold;
    }
}

// A rider who holds from take-off and lets go when the cue shows lands upright, as quick or as slow
// as people are; one of middling speed lands the turn the cue promised.
TEST(LandingPredictorTest, LettingGoOnTheCueLandsACountedTurnUpright) {
    for (const float reaction : {SpinChecker::CUE_REACTION_EARLY_SECONDS, 0.22f, SpinChecker::CUE_REACTION_LATE_SECONDS}) {
        Drop drop(true);
        int cueStep = -1;
        const int reactionSteps = static_cast<int>(std::lround(reaction / STEP));
        for (int step = 0; step < 600 && !drop.IsDown(); ++step) {
            if (cueStep < 0 && drop.spins->IsLetGoCueShown()) cueStep = step;
            drop.Step(cueStep < 0 || step < cueStep + reactionSteps);
        }
        ASSERT_GE(cueStep, 0) << "reaction " << reaction << ": the cue never showed";
        if (reaction > SpinChecker::CUE_REACTION_EARLY_SECONDS && reaction < SpinChecker::CUE_REACTION_LATE_SECONDS) {
            EXPECT_GE(drop.turns, 1) << "reaction " << reaction;
        }
        EXPECT_FALSE(drop.hasCrashed) << "reaction " << reaction;
        EXPECT_LE(std::fabs(drop.landingErrorDegrees), SpinChecker::CUE_SAFE_DEGREES) << "reaction " << reaction;
    }
}

// The cue is the player's: a bot's checker never shows it, and the player's is off on the ground.
TEST(LandingPredictorTest, TheCueShowsOnlyOnThePlayersBikeInTheAir) {
    // One world runs at a time: the bot's drop, then the player's.
    const auto cueShown = [](bool isPlayer) {
        Drop drop(isPlayer);
        bool isShown = false;
        for (int step = 0; step < 600 && !drop.IsDown(); ++step) {
            drop.Step(true);
            isShown = isShown || drop.spins->IsLetGoCueShown();
        }
        drop.Step(true);
        EXPECT_FALSE(drop.spins->IsLetGoCueShown()) << "down again";
        return isShown;
    };
    EXPECT_FALSE(cueShown(false));
    EXPECT_TRUE(cueShown(true));
}

}  // namespace
