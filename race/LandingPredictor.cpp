#include "race/LandingPredictor.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"

namespace {

using Math::TWO_PI;
// As the physics: the rider cannot spin in the first moments of a jump, and an idle bike noses
// towards 20 degrees below level.
constexpr float SPIN_DELAY_SECONDS = 0.1f;
constexpr float RESTING_AIR_ANGLE_DEGREES = 340;
constexpr float RISING_CHECK_GROUND_ANGLE = 0.1f;

}  // namespace

LandingPredictor::Flight LandingPredictor::PredictFlight(BikePhysics& bike) {
    const float dt = bike.GetTime().fixedDeltaTime;
    const LayerMask lane = bike.GetLaneMask();
    Vec3 position = bike.GetTransform().Position();
    const float speed = bike.GetMoveSpeed();
    const float takeOff = bike.GetTerrainAngle();
    float gravity = bike.GetGravity();
    Flight flight;
    for (int step = 0; step < MAX_FLIGHT_STEPS; ++step) {
        const Vec2 probe{position.x + BikePhysics::PROBE_AHEAD, position.y};
        const RaycastHit hit = Physics::Raycast(probe, {0, -1}, BikePhysics::PROBE_LENGTH + std::fabs(gravity) * dt, lane);
        if (hit) {
            const float ground = BikePhysics::CalculateGroundAngleFromRay(hit);
            const bool isRising = ground < RISING_CHECK_GROUND_ANGLE && speed * std::sin(takeOff) + gravity > 0;
            if (!isRising) {
                flight = {true, step, ground};
                return flight;
            }
        }
        gravity -= bike.tuning.gravityAcc * dt;
        position.x += speed * std::fabs(std::cos(takeOff)) * dt;
        position.y += (speed * std::sin(takeOff) + gravity) * dt;
    }
    return flight;
}

LandingPredictor::Landing LandingPredictor::PredictLanding(const BikePhysics& bike, float rotationSoFar,
                                                           int holdSteps, const Flight& flight) {
    const float dt = bike.GetTime().fixedDeltaTime;
    const BikeTuning& tuning = bike.tuning;
    const BikeUpgradeData& upgrades = bike.GetBikeData();
    const float spinAcc = tuning.angularAcc * upgrades.spinAccelerationModifier;
    const float maxVelocity = tuning.maxAngularVelocity * upgrades.spinMaxVelocity;
    const float damping = std::pow(tuning.angularDamping, dt * 60);
    float angle = bike.GetAngle();
    float angularVel = bike.GetAngularVelocity();
    float timeInAir = bike.GetTimeInAir();
    float turned = rotationSoFar;
    float angularAcc = 0;
    for (int step = 0; step < flight.steps; ++step) {
        if (step < holdSteps && timeInAir > SPIN_DELAY_SECONDS) {
            angularAcc = spinAcc;
        } else {
            const float towardsRest = Math::DeltaAngleDegrees(Math::ToDegrees(angle), RESTING_AIR_ANGLE_DEGREES);
            angularAcc = std::fabs(tuning.gravityAngularAcc) * (towardsRest >= 0 ? 1.f : -1.f);
            angularVel *= damping;
        }
        angularVel = std::clamp(angularVel + angularAcc * dt, -maxVelocity, maxVelocity);
        const float change = angularVel * 60 * dt;
        angle = std::fmod(angle, TWO_PI) + change;
        turned += change;
        timeInAir += dt;
    }
    Landing landing;
    landing.turns = std::max(0, static_cast<int>(std::floor(turned / TWO_PI)));
    landing.errorDegrees = Math::DeltaAngleDegrees(Math::ToDegrees(angle), Math::ToDegrees(flight.slope));
    return landing;
}

LandingPredictor::Plan LandingPredictor::BestPlan(const BikePhysics& bike, float rotationSoFar, const Flight& flight,
                                                  float windowDegrees, int minHoldSteps, int stride, int spreadSteps,
                                                  float spreadWindowDegrees) {
    Plan best;
    for (int hold = minHoldSteps; hold <= std::max(minHoldSteps, flight.steps); hold += std::max(stride, 1)) {
        Landing landing = PredictLanding(bike, rotationSoFar, hold, flight);
        if (std::fabs(landing.errorDegrees) > windowDegrees) continue;
        if (spreadSteps > 0) {
            const Landing early = PredictLanding(bike, rotationSoFar, std::max(0, hold - spreadSteps), flight);
            const Landing late = PredictLanding(bike, rotationSoFar, hold + spreadSteps, flight);
            if (std::fabs(early.errorDegrees) > spreadWindowDegrees || std::fabs(late.errorDegrees) > spreadWindowDegrees) {
                continue;
            }
        }
        if (best.isFound && landing.turns <= best.landing.turns) continue;
        best = {hold, landing, true};
    }
    return best;
}
