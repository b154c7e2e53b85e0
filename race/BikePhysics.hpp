#pragma once

#include <memory>
#include <optional>

#include "data/BikeTuning.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/PhysicsLayers.hpp"
#include "engine/physics/RaycastHit.hpp"
#include "race/Boost.hpp"
#include "career/BikeUpgradeData.hpp"

// Moves one bike along its lane by hand: a point with a scalar speed along the ground, a vertical
// speed in the air and an orientation integrated on its own. The ground is found by a ray straight
// down just ahead of the bike against its own lane's layer. The object itself is never rotated;
// the sprite shows `angle`.
//
// Angles are radians, counter-clockwise positive, 0 level facing +x. Angular velocity is in
// radians per sixtieth of a second, and the damping factors are per sixtieth of a second too.
// Everything that moves the bike runs per physics step (throttle, ground test, rotation, movement,
// the boost countdown), so a race depends on the number of steps and never on how long the frames
// were; only the not-moving hint counts frame time.
class BikePhysics : public Component {
public:
    // (shakeCam: the bike is the player's, coins: the player's running total, else 0)
    using CrashDelegate = Event<bool, int>;
    // (terrainAngle in radians, deltaAngle: signed error in radians, gravity: vertical speed)
    using LandingDelegate = Event<float, float, float>;

    // The height a bike rides above the ground, and the probe's reach ahead and down.
    static constexpr float RIDE_HEIGHT = 90;
    static constexpr float PROBE_AHEAD = 50;
    static constexpr float PROBE_LENGTH = 100;
    // |velocity|^2 x step above this (about 700 units a second) is a bike fast enough to skip the
    // ground between two probes: a probe half a step behind looks too.
    static constexpr float FAST_BIKE_SPEED_SQUARED_STEP = 8100;

    // Authored on the template.
    BikeTuning tuning;

    CrashDelegate onCrash;
    LandingDelegate onLanding;

    void Update() override;
    void FixedUpdate() override;

    // Throttle for the next physics step: accelerate on the ground, spin in the air. A control
    // calls it once per step; a step with no call keeps the accelerations of the last one and
    // damps nothing.
    void Drive(bool inputDown);
    // A spin trick paid out: a boost of `strength` turns and an immediate speed kick.
    void AddBoost(int strength, float timeInSeconds);
    void CompleteStop();
    // Upright and still where it lies; the ground speed is kept.
    void Respawn();
    // Watches whether the bike starts moving within a second (from the end of the countdown).
    void ReSetNeedCheckMove();
    [[nodiscard]] bool GetNeedShowPlayText() const { return needShowPlayText; }

    // The ground probe: straight down from (posOffset + 50, 0) ahead of the bike, 100 + extraDistance
    // long, seeing only the bike's lane.
    [[nodiscard]] RaycastHit RaycastGround(float extraDistance, float posOffset);
    // The ground test's probes for a bike at `position` moving at `velocity`, `reach` long: the one
    // ahead of it and, for a bike fast enough to pass over a lip in a step, a second from half a step
    // behind. The landing predictor casts the same, so its flights end where the bike's do.
    [[nodiscard]] static RaycastHit ProbeGround(Vec2 position, Vec2 velocity, float reach, LayerMask lane, float dt);
    // 0 on flat ground, positive on ground rising to the right.
    [[nodiscard]] static float CalculateGroundAngleFromRay(const RaycastHit& hit);
    // The layer of the lane the bike rides: "Lane" followed by its depth.
    [[nodiscard]] LayerMask GetLaneMask();

    [[nodiscard]] float GetAngle() const { return angle; }
    [[nodiscard]] float GetAngularVelocity() const { return angularVel; }
    [[nodiscard]] Vec2 GetVelocity() const { return velocity; }
    [[nodiscard]] float GetMoveSpeed() const { return moveSpeed; }
    [[nodiscard]] float GetGravity() const { return gravity; }
    [[nodiscard]] float GetTerrainAngle() const { return terrainAngle; }
    [[nodiscard]] float GetTimeInAir() const { return timeInAir; }
    [[nodiscard]] float GetTimeGrounded() const { return timeGrounded; }
    // The pull towards the resting air angle, signed as the last Drive set it.
    [[nodiscard]] float GetGravityAngularAcc() const { return gravityAngularAcc; }
    [[nodiscard]] bool IsGrounded() const { return isGrounded; }
    // The rider turned the bike in the air in the last physics step.
    [[nodiscard]] bool IsSpinning() const { return isSpinning; }
    [[nodiscard]] bool IsCrashed() const { return crashed; }
    // The throttle the last physics step took from its control (released when it had no call).
    [[nodiscard]] bool WasThrottleHeld() const { return wasThrottleHeld; }
    [[nodiscard]] Boost& GetBoost() { return boost; }
    [[nodiscard]] const Boost& GetBoost() const { return boost; }
    // Top speed with the upgrade and the running boosts.
    [[nodiscard]] float GetBoostedMaxSpeed() const;

    // Shares the racer's record; none gives the plain tuning.
    void SetBikeData(std::shared_ptr<BikeUpgradeData> upgrades);
    [[nodiscard]] const BikeUpgradeData& GetBikeData() const { return *upgradeData; }

    // Placing a bike in a given state: start positions, tools and tests.
    void SetAngle(float radians) { angle = radians; }
    void SetAngularVelocity(float perStep) { angularVel = perStep; }
    void SetMoveSpeed(float speed) { moveSpeed = speed; }
    void SetGravity(float verticalSpeed) { gravity = verticalSpeed; }

private:
    void ApplyThrottle(bool inputDown, float dt);
    void GroundTest(float dt);
    void Rotate(float dt);
    void Move(float dt);
    void LoseSpeedFromHit(float deltaAngleDegrees);
    void Crash();

    std::shared_ptr<BikeUpgradeData> upgradeData = std::make_shared<BikeUpgradeData>();
    float gravity = 0;
    float acc = 0;
    float moveSpeed = 0;
    Vec2 velocity{};
    float angle = 0;
    float currentAngularAcc = 0;
    float angularVel = 0;
    float gravityAngularAcc = 0;
    float terrainAngle = 0;
    bool isGrounded = true;
    float timeInAir = 0;
    float timeGrounded = 0;
    bool needCheckMove = false;
    float timeNotMove = 0;
    bool needShowPlayText = false;
    Boost boost;
    bool crashed = false;
    bool isSpinning = false;
    // The rider spun the bike at some point of this jump.
    bool hasSpunThisJump = false;
    // The control's decision for the next step, until that step takes it.
    std::optional<bool> throttle;
    bool wasThrottleHeld = false;

    // The lane layer, worked out again only when the bike's depth changes.
    float laneDepth = 0;
    LayerMask laneMask = PhysicsLayers::NONE;
    bool isLaneKnown = false;
};
