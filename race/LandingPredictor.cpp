#include "race/LandingPredictor.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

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
    Vec2 velocity = bike.GetVelocity();
    float speed = bike.GetMoveSpeed();
    const float takeOff = bike.GetTerrainAngle();
    float gravity = bike.GetGravity();
    // The boosts run down in the air as on the ground: one that ends mid-flight lowers the top
    // speed, and the clamp to it slows the bike along its take-off line, so it comes down sooner
    // and shorter than its speed at the lip says.
    Boost boost = bike.GetBoost();
    const float topSpeed = bike.tuning.maxSpeed * bike.GetBikeData().maxSpeedModifier;
    Flight flight;
    for (int step = 0; step < MAX_FLIGHT_STEPS; ++step) {
        const float reach = BikePhysics::PROBE_LENGTH + std::fabs(gravity) * dt;
        RaycastHit hit = Physics::Raycast({position.x + BikePhysics::PROBE_AHEAD, position.y}, {0, -1}, reach, lane);
        if (!hit && velocity.Dot(velocity) * dt > BikePhysics::FAST_BIKE_SPEED_SQUARED_STEP) {
            const float behind = -0.5f * velocity.Length() * dt;
            hit = Physics::Raycast({position.x + behind + BikePhysics::PROBE_AHEAD, position.y}, {0, -1}, reach, lane);
        }
        if (hit) {
            const float ground = BikePhysics::CalculateGroundAngleFromRay(hit);
            const bool isRising = ground < RISING_CHECK_GROUND_ANGLE && speed * std::sin(takeOff) + gravity > 0;
            if (!isRising) {
                flight = {true, step, ground};
                return flight;
            }
        }
        gravity -= bike.tuning.gravityAcc * dt;
        const float boosted = topSpeed * boost.GetMaxSpeedModifier();
        speed = std::clamp(speed, -boosted, boosted);
        velocity = {speed * std::fabs(std::cos(takeOff)), speed * std::sin(takeOff) + gravity};
        position.x += velocity.x * dt;
        position.y += velocity.y * dt;
        boost.UpdateTime(dt);
    }
    return flight;
}

namespace {

// The spin through a flight, one physics step at a time, as the physics turns the bike.
class SpinModel {
public:
    struct State {
        float angle = 0;
        float angularVel = 0;
        float timeInAir = 0;
        // The turn made in this jump, radians.
        float turned = 0;
    };

    SpinModel(const BikePhysics& bike, float rotationSoFar)
        : dt(bike.GetTime().fixedDeltaTime),
          spinAcc(bike.tuning.angularAcc * bike.GetBikeData().spinAccelerationModifier),
          maxVelocity(bike.tuning.maxAngularVelocity * bike.GetBikeData().spinMaxVelocity),
          damping(std::pow(bike.tuning.angularDamping, dt * 60)),
          restingAcc(std::fabs(bike.tuning.gravityAngularAcc)),
          start{bike.GetAngle(), bike.GetAngularVelocity(), bike.GetTimeInAir(), rotationSoFar} {}

    [[nodiscard]] State Start() const { return start; }

    void Step(State& state, bool isHolding) const {
        float angularAcc;
        if (isHolding && state.timeInAir > SPIN_DELAY_SECONDS) {
            angularAcc = spinAcc;
        } else {
            const float towardsRest = Math::DeltaAngleDegrees(Math::ToDegrees(state.angle), RESTING_AIR_ANGLE_DEGREES);
            angularAcc = restingAcc * (towardsRest >= 0 ? 1.f : -1.f);
            state.angularVel *= damping;
        }
        state.angularVel = std::clamp(state.angularVel + angularAcc * dt, -maxVelocity, maxVelocity);
        const float change = state.angularVel * 60 * dt;
        state.angle = Math::Fmod(state.angle, TWO_PI) + change;
        state.turned += change;
        state.timeInAir += dt;
    }

    // Lets go at `step` and rides the rest of the flight out.
    [[nodiscard]] LandingPredictor::Landing Finish(State state, int step, const LandingPredictor::Flight& flight) const {
        for (; step < flight.steps; ++step) Step(state, false);
        LandingPredictor::Landing landing;
        landing.turns = std::max(0, static_cast<int>(std::floor(state.turned / TWO_PI)));
        landing.errorDegrees =
            Math::DeltaAngleDegrees(Math::ToDegrees(state.angle), Math::ToDegrees(flight.slope));
        return landing;
    }

private:
    float dt;
    float spinAcc;
    float maxVelocity;
    float damping;
    float restingAcc;
    State start;
};

}  // namespace

LandingPredictor::Landing LandingPredictor::PredictLanding(const BikePhysics& bike, float rotationSoFar,
                                                           int holdSteps, const Flight& flight) {
    const SpinModel model(bike, rotationSoFar);
    SpinModel::State state = model.Start();
    const int held = std::clamp(holdSteps, 0, std::max(flight.steps, 0));
    for (int step = 0; step < held; ++step) model.Step(state, true);
    return model.Finish(state, held, flight);
}

LandingPredictor::Plan LandingPredictor::BestPlan(const BikePhysics& bike, float rotationSoFar, const Flight& flight,
                                                  float windowDegrees, int minHoldSteps, int stride, int spreadSteps,
                                                  float spreadWindowDegrees) {
    // Every hold spins the same way until it lets go: the states after each held step are worked
    // out once, and each hold's landing once, however many holds and spreads ask for it.
    const SpinModel model(bike, rotationSoFar);
    const int steps = std::max(flight.steps, 0);
    std::vector<SpinModel::State> held(static_cast<size_t>(steps) + 1);
    held[0] = model.Start();
    for (int step = 0; step < steps; ++step) {
        held[static_cast<size_t>(step) + 1] = held[static_cast<size_t>(step)];
        model.Step(held[static_cast<size_t>(step) + 1], true);
    }
    std::vector<std::optional<Landing>> landings(static_cast<size_t>(steps) + 1);
    auto landingAfter = [&](int hold) {
        const int h = std::clamp(hold, 0, steps);
        std::optional<Landing>& known = landings[static_cast<size_t>(h)];
        if (!known) known = model.Finish(held[static_cast<size_t>(h)], h, flight);
        return *known;
    };
    Plan best;
    for (int hold = minHoldSteps; hold <= std::max(minHoldSteps, flight.steps); hold += std::max(stride, 1)) {
        Landing landing = landingAfter(hold);
        if (std::fabs(landing.errorDegrees) > windowDegrees) continue;
        if (spreadSteps > 0) {
            const Landing early = landingAfter(std::max(0, hold - spreadSteps));
            const Landing late = landingAfter(hold + spreadSteps);
            if (std::fabs(early.errorDegrees) > spreadWindowDegrees || std::fabs(late.errorDegrees) > spreadWindowDegrees) {
                continue;
            }
        }
        if (best.isFound && landing.turns <= best.landing.turns) continue;
        best = {hold, landing, true};
    }
    return best;
}
