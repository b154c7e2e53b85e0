#include "race/BotInput.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "race/BikePhysics.hpp"

namespace {

// A bike this high and still climbing this fast is on a big jump: spin.
constexpr float HIGH_JUMP_HEIGHT = 500;
constexpr float HIGH_JUMP_CLIMB = 400;
constexpr float RESTING_AIR_ANGLE = Math::ToRadians(340);

}  // namespace

void BotInput::Start() { bike = Object().GetComponent<BikePhysics>(); }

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
        physics->Drive(throttleDraws.Range(0, 100) > handicap);
        return;
    }
    DriveInAir(*physics);
}

void BotInput::DriveInAir(BikePhysics& physics) {
    const float dt = GetTime().fixedDeltaTime;
    const Vec3 position = GetTransform().Position();
    const Vec2 velocity = physics.GetVelocity();
    const float angle = physics.GetAngle();
    const float angularVel = physics.GetAngularVelocity();
    const float spinHeadroom = (physics.tuning.angularAcc - physics.GetGravityAngularAcc()) * dt;

    if (velocity.y >= 0) {
        if (position.y > HIGH_JUMP_HEIGHT && velocity.y > HIGH_JUMP_CLIMB) {
            physics.Drive(true);
            return;
        }
        // Spin until the bike is about to reach the resting air angle by itself.
        const float error = Math::DeltaAngleRadians(angle, RESTING_AIR_ANGLE);
        physics.Drive(std::fabs(error) > spinHeadroom + angularVel * 0.5f * 60);
        return;
    }

    // Falling: predict the touchdown and keep spinning while the turn left to the landing slope
    // is larger than the turn that will still happen by itself.
    const RaycastHit below = DoRaycast(position, {0, -1}, RAY_LENGTH);
    // Nothing below (a gap): leave the physics with the accelerations of the last call.
    if (!below) return;
    const float timeToFirstGround = CalculateTimeToHitGround(below.distance);
    const Vec2 touchdown{position.x + timeToFirstGround * velocity.x, below.point.y};
    const RaycastHit landing = DoRaycast(position, touchdown - position.XY(), RAY_LENGTH);
    if (!landing) {
        physics.Drive(false);
        return;
    }
    const RaycastHit underLanding = DoRaycast({landing.point.x, position.y, position.z}, {0, -1}, RAY_LENGTH);
    const float t = CalculateTimeToHitGround(underLanding.distance);
    const float slope = std::atan2(landing.normal.y, landing.normal.x) - Math::HALF_PI;
    const float error = Math::DeltaAngleRadians(angle, slope);
    if (error < 0 && error > t * physics.GetGravityAngularAcc() + t * angularVel * 60) {
        physics.Drive(false);
        return;
    }
    physics.Drive(std::fabs(error) > spinHeadroom + t * std::fabs(angularVel) * 0.5f * 60);
}
