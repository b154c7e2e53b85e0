#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/RaycastHit.hpp"
#include "race/IBikeInput.hpp"

class BikePhysics;

// A computer rider: throttle almost always on the ground; in the air it spins only while the bike
// can still be brought to a good landing angle in the time left before touchdown.
class BotInput : public Component, public IBikeInput {
public:
    // Rays reach this far whatever length is asked for.
    static constexpr float RAY_LENGTH = 4000;

    // Percentage threshold of the ground throttle: 0 holds it in 99 frames of 100.
    int handicap = 0;

    void Start() override;
    void Update() override;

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
};
