#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class ParticleSystem;

// Sends a pooled particle effect (the crash burst) back to the pool once its particles are gone.
class ParticleAutoDespawn : public Component {
public:
    Ref<ParticleSystem> ps;

    void Start() override;
    void Update() override;
};
