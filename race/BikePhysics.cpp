#include "race/BikePhysics.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "race/IsPlayer.hpp"
#include "race/PlayerScore.hpp"
#include "race/RaceSounds.hpp"

namespace {

// An idle bike in the air noses down to 20 degrees below level.
constexpr float RESTING_AIR_ANGLE_DEGREES = 340;
// The rider cannot spin in the first moments of a jump.
constexpr float SPIN_DELAY_SECONDS = 0.1f;
// Below this the probe sees flat ground under a bike that still climbs, which must not catch it.
constexpr float RISING_CHECK_GROUND_ANGLE = 0.1f;
constexpr float NOT_MOVING_HINT_SECONDS = 1;

using Math::ToDegrees, Math::ToRadians, Math::PI, Math::TWO_PI, Math::HALF_PI, Math::QUARTER_PI;
float Sign(float x) { return x >= 0 ? 1.f : -1.f; }
// The damping factors were tuned per sixtieth of a second; a step of another length damps by the
// same amount per second.
float PerStep(float factorPerSixtieth, float dt) { return std::pow(factorPerSixtieth, dt * 60); }

float Turn(float fromDegrees, float toDegrees) { return Math::DeltaAngleDegrees(fromDegrees, toDegrees); }

}  // namespace

void BikePhysics::Drive(bool inputDown) { throttle = inputDown; }

void BikePhysics::ApplyThrottle(bool inputDown, float dt) {
    const bool isPressed = inputDown && !crashed;
    isSpinning = !isGrounded && isPressed && timeInAir > SPIN_DELAY_SECONDS;
    hasSpunThisJump = hasSpunThisJump || isSpinning;
    if (isGrounded) {
        // A boost keeps the bike accelerating without throttle, even a crashed one.
        if (isPressed || boost.IsBoostActive()) {
            acc = tuning.acceleration * upgradeData->accModifier * boost.GetMaxSpeedModifier();
        } else {
            acc = 0;
            moveSpeed *= PerStep(tuning.linearDamping, dt);
        }
        return;
    }
    if (isPressed && timeInAir > SPIN_DELAY_SECONDS) {
        currentAngularAcc = tuning.angularAcc * upgradeData->spinAccelerationModifier;
        return;
    }
    // Idle in the air: tip towards the resting angle the shorter way while the spin dies away.
    const float towardsRest = Sign(Turn(ToDegrees(angle), RESTING_AIR_ANGLE_DEGREES));
    gravityAngularAcc = std::fabs(tuning.gravityAngularAcc) * towardsRest;
    currentAngularAcc = gravityAngularAcc;
    angularVel *= PerStep(tuning.angularDamping, dt);
}

void BikePhysics::Update() {
    if (!needCheckMove) return;
    if (moveSpeed > 0) {
        needCheckMove = false;
        return;
    }
    timeNotMove += GetTime().deltaTime;
    if (timeNotMove >= NOT_MOVING_HINT_SECONDS) {
        needShowPlayText = true;
        needCheckMove = false;
    }
}

void BikePhysics::FixedUpdate() {
    const float dt = GetTime().fixedDeltaTime;
    if (throttle) ApplyThrottle(*throttle, dt);
    wasThrottleHeld = throttle.value_or(false);
    throttle.reset();
    GroundTest(dt);
    Rotate(dt);
    Move(dt);
    boost.UpdateTime(dt);
}

LayerMask BikePhysics::GetLaneMask() {
    // +0 turns a depth of -0 into 0, so it reads "Lane0".
    const float depth = GetTransform().Position().z + 0.f;
    if (isLaneKnown && depth == laneDepth) return laneMask;
    isLaneKnown = true;
    laneDepth = depth;
    const std::string layer = fmt::format("Lane{}", depth);
    laneMask = PhysicsLayers::GetMask({layer});
    if (laneMask == PhysicsLayers::NONE) {
        Log::Error("Bike '{}' rides at depth {}, which has no lane layer '{}'; it finds no ground.", Object().Name(),
                   depth, layer);
    }
    return laneMask;
}

RaycastHit BikePhysics::RaycastGround(float extraDistance, float posOffset) {
    const Vec3 position = GetTransform().Position();
    const Vec2 origin{position.x + posOffset + PROBE_AHEAD, position.y};
    return Physics::Raycast(origin, {0, -1}, extraDistance + PROBE_LENGTH, GetLaneMask());
}

float BikePhysics::CalculateGroundAngleFromRay(const RaycastHit& hit) {
    return std::atan2(hit.normal.y, hit.normal.x) - HALF_PI;
}

RaycastHit BikePhysics::ProbeGround(Vec2 position, Vec2 velocity, float reach, LayerMask lane, float dt) {
    RaycastHit hit = Physics::Raycast({position.x + PROBE_AHEAD, position.y}, {0, -1}, reach, lane);
    if (!hit && velocity.Dot(velocity) * dt > FAST_BIKE_SPEED_SQUARED_STEP) {
        const float behind = -0.5f * velocity.Length() * dt;
        hit = Physics::Raycast({position.x + behind + PROBE_AHEAD, position.y}, {0, -1}, reach, lane);
    }
    return hit;
}

void BikePhysics::GroundTest(float dt) {
    const Vec3 at = GetTransform().Position();
    RaycastHit hit = ProbeGround({at.x, at.y}, velocity, std::fabs(gravity) * dt + PROBE_LENGTH, GetLaneMask(), dt);
    if (!hit) {
        isGrounded = false;
        timeGrounded = 0;
        timeInAir += dt;
        return;
    }
    const float groundAngle = CalculateGroundAngleFromRay(hit);
    const float delta = Turn(ToDegrees(angle), ToDegrees(groundAngle));
    // Still climbing along the take-off direction: flatter ground ahead must not catch the bike.
    if (groundAngle < RISING_CHECK_GROUND_ANGLE && moveSpeed * std::sin(terrainAngle) + gravity > 0) return;
    terrainAngle = groundAngle;
    if (!isGrounded) {
        onLanding(groundAngle, ToRadians(delta), gravity);
        LoseSpeedFromHit(delta);
        // A rider who threw the bike round and brought it down too far off the ground is thrown,
        // after the landing's payout; a bike left to itself in the air settles onto its wheels.
        if (hasSpunThisJump && std::fabs(delta) > tuning.crashLandingDegrees && !crashed) Crash();
        hasSpunThisJump = false;
        Vec3 position = GetTransform().Position();
        position.y = hit.point.y + RIDE_HEIGHT;
        GetTransform().SetPosition(position);
    }
    isGrounded = true;
    timeInAir = 0;
    timeGrounded += dt;
}

void BikePhysics::LoseSpeedFromHit(float deltaAngleDegrees) {
    // The error against the ground or against the ground turned half round, whichever is smaller.
    const float back = Turn(ToDegrees(angle) + 180, ToDegrees(terrainAngle));
    const float error = std::min(std::fabs(deltaAngleDegrees), std::fabs(back));
    const float penalty = tuning.pctPenaltyPerWrongDegree.Evaluate(error / 90);
    moveSpeed *= 1 - std::clamp(penalty * upgradeData->wrongDegreePenaltyModifier, 0.f, 1.f);
}

void BikePhysics::Rotate(float dt) {
    if (isGrounded) {
        float towardsGround = ToRadians(Turn(ToDegrees(angle), ToDegrees(terrainAngle)));
        // Not reduced to a half turn: a bike with a negative angle always turns back upright.
        const float towardsBack = terrainAngle + PI - angle;
        if (std::fabs(towardsGround) > std::fabs(towardsBack)) {
            if (std::fabs(towardsBack) < QUARTER_PI && !crashed) Crash();
            towardsGround = towardsBack;
        }
        currentAngularAcc = 3 * towardsGround;
        // Never overshoot the ground angle.
        angularVel = std::clamp(angularVel, -std::fabs(towardsGround), std::fabs(towardsGround));
    }
    const float maxVelocity = tuning.maxAngularVelocity * upgradeData->spinMaxVelocity;
    angularVel = std::clamp(angularVel + currentAngularAcc * dt, -maxVelocity, maxVelocity);
    angle = Math::Fmod(angle, TWO_PI) + angularVel * 60 * dt;
}

void BikePhysics::Move(float dt) {
    if (isGrounded) {
        moveSpeed += acc * dt;
        // The fall turns into ground speed at the first grounded step: faster onto a downhill.
        moveSpeed += std::clamp(gravity * std::sin(terrainAngle), -tuning.maxGravityConversion, tuning.maxGravityConversion);
        gravity = 0;
    } else {
        gravity -= tuning.gravityAcc * dt;
    }
    const float boosted = GetBoostedMaxSpeed();
    moveSpeed = std::clamp(moveSpeed, -boosted, boosted);
    // In the air terrainAngle is still the take-off ground's, so the bike keeps its direction.
    velocity = {moveSpeed * std::fabs(std::cos(terrainAngle)), moveSpeed * std::sin(terrainAngle) + gravity};
    GetTransform().SetPosition(GetTransform().Position() + Vec3{velocity.x * dt, velocity.y * dt, 0});
}

void BikePhysics::Crash() {
    crashed = true;
    angle = 0;
    boost.RemoveAllBoost();
    if (onCrash.IsEmpty()) return;
    const bool isPlayer = Object().GetComponent<IsPlayer>() != nullptr;
    const PlayerScore* score = Object().GetComponent<PlayerScore>();
    onCrash(isPlayer, score ? score->GetCoins() : 0);
}

void BikePhysics::AddBoost(int strength, float timeInSeconds) {
    // A boost pays for whole turns; nothing less than one is a trick.
    if (strength < 1) return;
    const float speedFactor =
        tuning.boostFactorBase + tuning.boostFactorPerTurn * std::pow(static_cast<float>(strength), tuning.boostFactorExponent);
    boost.AddBoost(strength, speedFactor, timeInSeconds * upgradeData->boostTimeModifier);
    // Not clamped here: the next physics step does.
    moveSpeed += GetBoostedMaxSpeed() * tuning.boostKick * upgradeData->boostSpeedModifier;
    if (!crashed && Object().GetComponent<IsPlayer>()) {
        RaceSounds::Current().OnSpeedBoost();
        RaceSounds::Current().VibrateMedium();
    }
}

float BikePhysics::GetBoostedMaxSpeed() const {
    return tuning.maxSpeed * upgradeData->maxSpeedModifier * boost.GetMaxSpeedModifier();
}

void BikePhysics::CompleteStop() {
    moveSpeed = 0;
    velocity = {};
    angularVel = 0;
}

void BikePhysics::Respawn() {
    crashed = false;
    velocity = {};
    gravity = 0;
    angle = 0;
    angularVel = 0;
}

void BikePhysics::ReSetNeedCheckMove() {
    needShowPlayText = false;
    needCheckMove = true;
    timeNotMove = 0;
}

void BikePhysics::SetBikeData(std::shared_ptr<BikeUpgradeData> upgrades) {
    upgradeData = upgrades ? std::move(upgrades) : std::make_shared<BikeUpgradeData>();
}
