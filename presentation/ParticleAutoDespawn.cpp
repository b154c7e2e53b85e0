/*
 * Despawns its object in an Update that finds the particle system no longer alive; without a
 * particle system it does nothing.
 */
#include "presentation/ParticleAutoDespawn.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "base/SimplePool.hpp"

void ParticleAutoDespawn::Start() {
    if (!ps) ps = Object().GetComponentInChildren<ParticleSystem>(true);
}

void ParticleAutoDespawn::Update() {
    ParticleSystem* particles = ps.Get();
    if (particles && !particles->IsAlive()) SimplePool::Despawn(Object());
}
