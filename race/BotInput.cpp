#include "race/BotInput.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "race/BikePhysics.hpp"
#include "race/SpinChecker.hpp"

namespace {

// The first airborne step counts the bike's angle from a tenth short of level.
constexpr float GROUND_LAST_ANGLE = -0.1f;

}  // namespace

void BotInput::Start() {
    bike = Object().GetComponent<BikePhysics>();
    spinChecker = Object().GetComponent<SpinChecker>();
}

RaycastHit BotInput::DoRaycast(Vec3 start, Vec2 direction, float /*length*/) const {
    BikePhysics* physics = bike.Get();
    if (!physics) return {};
    return Physics::Raycast(start.XY(), direction, RAY_LENGTH, physics->GetLaneMask());
}

float BotInput::CalculateTimeToHitGround(float distanceToGround) const {
    const BikePhysics* physics = bike.Get();
    if (!physics) return std::nanf("");
    const float gravityAcc = physics->tuning.gravityAcc;
    const float vy = physics->GetVelocity().y;
    return (std::sqrt(vy * vy + 2 * gravityAcc * (distanceToGround - BikePhysics::RIDE_HEIGHT)) - std::fabs(vy)) /
           gravityAcc;
}

void BotInput::FixedUpdate() {
    BikePhysics* physics = bike.Get();
    if (!physics) return;
    if (!active) {
        physics->Drive(false);
        return;
    }
    if (physics->IsGrounded()) {
        isPlanned = isLetGo = false;
        cueStepsLeft = -1;
        physics->Drive(throttleDraws.Range(0, 100) > handicap);
        return;
    }
    if (!isSpinning) {
        physics->Drive(false);
    } else if (cueReactionMaxSteps > 0) {
        DriveOnCue(*physics);
    } else {
        DriveInAir(*physics);
    }
}

void BotInput::Ride(const RiderStyle& style) {
    letGoErrorSteps = style.letGoErrorSteps;
    planWindowDegrees = style.planWindowDegrees;
    handicap = style.handicap;
    isSpinning = style.isSpinning;
    cueReactionMinSteps = style.cueReactionMinSteps;
    cueReactionMaxSteps = style.cueReactionMaxSteps;
}

void BotInput::DriveOnCue(BikePhysics& physics) {
    if (isLetGo) {
        physics.Drive(false);
        return;
    }
    const SpinChecker* checker = spinChecker.Get();
    if (cueStepsLeft < 0 && checker && checker->IsLetGoCueShown()) {
        cueStepsLeft = throttleDraws.Range(cueReactionMinSteps, std::max(cueReactionMinSteps, cueReactionMaxSteps) + 1);
    }
    if (cueStepsLeft >= 0 && cueStepsLeft-- == 0) isLetGo = true;
    physics.Drive(!isLetGo);
}

int BotInput::DrawLetGoError() {
    if (letGoErrorSteps <= 0) return 0;
    // The mean of two even draws: a rider is mostly about right and only now and then off by the most.
    const int a = throttleDraws.Range(-letGoErrorSteps, letGoErrorSteps + 1);
    const int b = throttleDraws.Range(-letGoErrorSteps, letGoErrorSteps + 1);
    return (a + b) / 2;
}

float BotInput::RotationInAir(const BikePhysics& physics) const {
    if (const SpinChecker* checker = spinChecker.Get()) return checker->RotationInAir();
    return physics.GetAngle() - GROUND_LAST_ANGLE;
}

void BotInput::DriveInAir(BikePhysics& physics) {
    if (isLetGo) {
        physics.Drive(false);
        return;
    }
    if (!isPlanned || !flight.isKnown || --stepsToReplan <= 0) {
        // One error per jump, kept through the replans: the rider is early or late on this one.
        if (!isPlanned) letGoError = DrawLetGoError();
        flight = LandingPredictor::PredictFlight(physics);
        const LandingPredictor::Plan plan =
            LandingPredictor::BestPlan(physics, RotationInAir(physics), flight, planWindowDegrees);
        // No spin lands within the window: the idle bike's own settling is the best there is.
        holdLeft = plan.isFound ? plan.holdSteps + letGoError : 0;
        isPlanned = true;
        stepsToReplan = REPLAN_STEPS;
    } else {
        --holdLeft;
    }
    // Nothing below (a gap): leave the physics with the accelerations of the last call.
    if (!flight.isKnown) return;
    if (holdLeft <= 0) isLetGo = true;
    physics.Drive(!isLetGo);
}
