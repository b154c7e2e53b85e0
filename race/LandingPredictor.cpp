#include "race/LandingPredictor.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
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
// The steps of a flight whose probes one look at the ground below spares.
constexpr int STRETCH_STEPS = 16;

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
    // The flight is worked out a stretch of steps ahead of its probes (the path does not depend on
    // what they meet): one look at how high the ground under the stretch may reach spares every
    // probe that starts too far above it to meet anything. Most of a flight is high in the air.
    struct Step {
        Vec2 at;
        Vec2 velocity;
        float speed = 0;
        float gravity = 0;
        float reach = 0;
    };
    std::array<Step, STRETCH_STEPS> stretch;
    Flight flight;
    for (int first = 0; first < MAX_FLIGHT_STEPS; first += STRETCH_STEPS) {
        const int count = std::min(STRETCH_STEPS, MAX_FLIGHT_STEPS - first);
        Vec2 lower{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
        Vec2 upper = -lower;
        for (int i = 0; i < count; ++i) {
            Step& ahead = stretch[static_cast<size_t>(i)];
            ahead = {{position.x, position.y}, velocity, speed, gravity, BikePhysics::PROBE_LENGTH + std::fabs(gravity) * dt};
            // Both probes of the step: ahead of the bike, and the one a fast bike casts from behind it.
            const float behind = -0.5f * velocity.Length() * dt;
            lower = {std::min(lower.x, position.x + std::min(behind, 0.f) + BikePhysics::PROBE_AHEAD),
                     std::min(lower.y, position.y - ahead.reach)};
            upper = {std::max(upper.x, position.x + BikePhysics::PROBE_AHEAD), std::max(upper.y, position.y)};
            gravity -= bike.tuning.gravityAcc * dt;
            const float boosted = topSpeed * boost.GetMaxSpeedModifier();
            speed = std::clamp(speed, -boosted, boosted);
            velocity = {speed * std::fabs(std::cos(takeOff)), speed * std::sin(takeOff) + gravity};
            position.x += velocity.x * dt;
            position.y += velocity.y * dt;
            boost.UpdateTime(dt);
        }
        const float groundTop = Physics::TopWithin(lower, upper, lane);
        for (int i = 0; i < count; ++i) {
            const Step& at = stretch[static_cast<size_t>(i)];
            // Both probes reach down to the same height; all of it above the ground, neither meets it.
            if (at.at.y - at.reach > groundTop) continue;
            const RaycastHit hit = BikePhysics::ProbeGround(at.at, at.velocity, at.reach, lane, dt);
            if (hit) {
                const float ground = BikePhysics::CalculateGroundAngleFromRay(hit);
                const bool isRising = ground < RISING_CHECK_GROUND_ANGLE && at.speed * std::sin(takeOff) + at.gravity > 0;
                if (!isRising) {
                    flight = {true, first + i, ground};
                    return flight;
                }
            }
        }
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

    // Reads the bike once, so that many holds can be tried from the same start. Damping is tuned
    // for a sixtieth of a second and is raised to the step's share of it: at 50 steps a second the
    // exponent is 1.2.
    SpinModel(const BikePhysics& bike, float rotationSoFar)
        : dt(bike.GetTime().fixedDeltaTime),
          spinAcc(bike.tuning.angularAcc * bike.GetBikeData().spinAccelerationModifier),
          maxVelocity(bike.tuning.maxAngularVelocity * bike.GetBikeData().spinMaxVelocity),
          damping(std::pow(bike.tuning.angularDamping, dt * 60)),
          restingAcc(std::fabs(bike.tuning.gravityAngularAcc)),
          start{bike.GetAngle(), bike.GetAngularVelocity(), bike.GetTimeInAir(), rotationSoFar} {}

    [[nodiscard]] State Start() const { return start; }

    // Inlined, so the holds ridden out side by side are one loop the processor overlaps.
    [[gnu::always_inline]] void Step(State& state, bool isHolding) const {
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
        return Land(state, flight);
    }

    // Finish for the holds from `first` on, `count` of them (at most BATCH, none past the flight's
    // end), from the states after each held step. Each hold's spin is its own, so they are ridden
    // out side by side and the processor works on several at once; a hold's steps are the same
    // whatever order they run in, so each hold lands exactly as Finish lands it.
    void FinishBatch(const std::vector<State>& held, int first, int count, const LandingPredictor::Flight& flight,
                     std::optional<LandingPredictor::Landing>* landings) const {
        std::array<State, BATCH> states;
        for (int j = 0; j < count; ++j) states[static_cast<size_t>(j)] = held[static_cast<size_t>(first + j)];
        // Hold first + j has flight.steps - first - j steps to go: all ride the last hold's
        // together, then each the ones it has beyond those.
        const int together = flight.steps - (first + count - 1);
        for (int step = 0; step < together; ++step) {
            for (int j = 0; j < count; ++j) Step(states[static_cast<size_t>(j)], false);
        }
        for (int j = 0; j < count; ++j) {
            State& state = states[static_cast<size_t>(j)];
            for (int extra = j + 1; extra < count; ++extra) Step(state, false);
            landings[j] = Land(state, flight);
        }
    }

    static constexpr int BATCH = 8;

private:
    [[nodiscard]] static LandingPredictor::Landing Land(const State& state, const LandingPredictor::Flight& flight) {
        LandingPredictor::Landing landing;
        landing.turns = std::max(0, static_cast<int>(std::floor(state.turned / TWO_PI)));
        landing.errorDegrees =
            Math::DeltaAngleDegrees(Math::ToDegrees(state.angle), Math::ToDegrees(flight.slope));
        return landing;
    }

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
    // A negative hold spins not at all, and one longer than the flight lasts until touchdown.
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
        if (!known) {
            // The holds are mostly asked for in turn: the next few are worked out with this one.
            int count = 1;
            while (count < SpinModel::BATCH && h + count <= steps && !landings[static_cast<size_t>(h + count)]) ++count;
            model.FinishBatch(held, h, count, flight, &known);
        }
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
