#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class BikePhysics;
class ParticleSystem;

// Dust thrown up behind a bike riding fast on the ground; sits two levels below the bike object.
class DirtParticles : public Component {
public:
    static constexpr float MIN_SPEED = 15;

    Ref<BikePhysics> bike;
    Ref<ParticleSystem> ps;

    void Start() override;
    void Update() override;
    [[nodiscard]] bool OnlyServesTheEye() const override { return true; }
};
