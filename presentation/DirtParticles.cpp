/*
 * Compares the riding state with the emitter's state each frame, so Play and Stop are called when
 * the two differ and not on every frame.
 */
#include "presentation/DirtParticles.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "race/BikePhysics.hpp"

void DirtParticles::Start() {
    if (!bike) bike = Object().GetComponentInParent<BikePhysics>();
    ps = Object().GetComponent<ParticleSystem>();
}

void DirtParticles::Update() {
    BikePhysics* physics = bike.Get();
    ParticleSystem* particles = ps.Get();
    if (!physics || !particles) return;
    // The velocity is signed: rolling backwards raises no dust at any speed, and neither does
    // exactly 15.
    const bool isDusty = physics->IsGrounded() && physics->GetVelocity().x > MIN_SPEED;
    if (isDusty && !particles->IsPlaying()) particles->Play();
    if (!isDusty && particles->IsPlaying()) particles->Stop();
}
