#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/RandomStream.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/RaycastHit.hpp"
#include "race/IBikeInput.hpp"

class BikePhysics;

// A computer rider: throttle almost always on the ground; in the air it spins only while the bike
// can still be brought to a good landing angle in the time left before touchdown. It decides once
// per physics step, from a stream of draws of its own, so its race depends on the step count and
// the seed and not on the frame rate or on what else draws.
class BotInput : public Component, public IBikeInput {
public:
    // Rays reach this far whatever length is asked for.
    static constexpr float RAY_LENGTH = 4000;

    // Percentage threshold of the ground throttle: 0 holds it in 99 steps of 100.
    int handicap = 0;

    void Start() override;
    void FixedUpdate() override;

    // The race seeds each bot when it builds it, so one seed replays the race.
    void SeedDraws(int seed) { throttleDraws.InitState(seed); }

    void SetActive(bool isActive) override { active = isActive; }
    [[nodiscard]] bool IsActive() const override { return active; }

    // A ray against the bike's own lane.
    [[nodiscard]] RaycastHit DoRaycast(Vec3 start, Vec2 direction, float length) const;
    // Seconds until a bike falling from `distanceToGround` above a surface touches down; not a
    // number when it cannot (every comparison with it is then false).
    [[nodiscard]] float CalculateTimeToHitGround(float distanceToGround) const;

private:
    void DriveInAir(BikePhysics& physics);

    Ref<BikePhysics> bike;
    bool active = false;
    RandomStream throttleDraws;
};
