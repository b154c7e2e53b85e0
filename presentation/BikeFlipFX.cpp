/*
 * Answers a spin event with a picture stamp and a particle burst. Start looks among the parents
 * for whatever was left unset and subscribes OnSpin, which then starts one sequence to hide the
 * stamp after its clip and another to emit particles and push them along with the bike.
 * FixedUpdate advances those particles in physics time. The sequences outlive the call that starts
 * them, so they look their objects up again after waiting.
 */
#include "presentation/BikeFlipFX.hpp"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/ClipPlayer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/core/Wiring.hpp"
#include "race/BikePhysics.hpp"
#include "race/SpinChecker.hpp"

namespace {

constexpr std::string_view OWNER = "BikeFlipFX";

}  // namespace

std::vector<Sprite> BikeFlipFX::DefaultStamps() {
    std::vector<Sprite> stamps;
    for (int spins = 1; spins <= 5; ++spins) stamps.push_back(Sprite::Load("hud/stamp_flip_" + std::to_string(spins)));
    return stamps;
}

void BikeFlipFX::Start() {
    if (!bikePhysics) bikePhysics = Object().GetComponentInParent<BikePhysics>();
    if (!spinChecker) spinChecker = Object().GetComponentInParent<SpinChecker>();
    if (SpinChecker* spins = spinChecker.Get()) {
        spins->onSpin.Add(*this, &BikeFlipFX::OnSpin);
        // Stays false when no spin checker was found, and OnDestroy then has nothing to take back.
        isSubscribed = true;
    }
}

void BikeFlipFX::OnDestroy() {
    if (!isSubscribed) return;
    if (SpinChecker* spins = spinChecker.Get()) spins->onSpin.Remove(*this, &BikeFlipFX::OnSpin);
}

void BikeFlipFX::OnSpin(int spins) {
    if (SpriteRenderer* stamp = Wiring::Required(flipFXSprite, OWNER, "flipFXSprite")) {
        // A stamp already showing changes its picture without restarting its clip.
        stamp->Object().SetActive(true);
        // An empty list leaves the stamp's picture as it is; the clamp below also needs at least
        // one entry.
        if (!flipSprites.empty()) {
            const int last = static_cast<int>(flipSprites.size()) - 1;
            // Spin counts start at 1 and entries at 0: with five pictures, 2 spins show entry 1
            // and 7 spins are held at entry 4.
            stamp->sprite = flipSprites[static_cast<size_t>(std::clamp(spins - 1, 0, last))];
        }
        StartSequence(HideStampWhenPlayed());
    }
    if (spinParticles) StartSequence(BurstWithBike());
}

Sequence BikeFlipFX::HideStampWhenPlayed() {
    const Ref<SpriteRenderer> stamp = flipFXSprite;
    while (SpriteRenderer* shown = stamp.Get()) {
        const ClipPlayer* clip = shown->Object().GetComponent<ClipPlayer>();
        // A stamp without a clip is hidden on the first pass, as there is no progress to wait for.
        if (!clip || clip->Progress() >= 1) {
            shown->Object().SetActive(false);
            break;
        }
        co_await WaitFrame();
    }
}

Sequence BikeFlipFX::BurstWithBike() {
    if (ParticleSystem* burst = spinParticles.Get()) burst->Emit(BURST_PARTICLES);
    co_await WaitEndOfFrame();
    // The burst is thrown in world space; giving it the bike's velocity makes it travel along.
    ParticleSystem* burst = spinParticles.Get();
    BikePhysics* physics = bikePhysics.Get();
    if (!burst || !physics) co_return;
    const Vec2 velocity = physics->GetVelocity();
    for (Particle& particle : burst->Particles()) particle.velocity += velocity;
}

void BikeFlipFX::FixedUpdate() {
    // Simulated in step with the bike rather than by the frame clock, so it keeps pace with it.
    if (ParticleSystem* burst = spinParticles.Get(); burst && burst->IsAlive()) burst->Simulate(GetTime().fixedDeltaTime);
}

void BikeFlipFX::AddParticleSystem(const Prefab& particlesTemplate, int /*sortOrder*/) {
    GameObject& burst = Object().GetWorld().Instantiate(particlesTemplate, GetTransform().Position(), 0, Object().Parent());
    // Instantiated at this object's position, the copy is now moved to the origin of the parent
    // they share.
    burst.GetTransform().localPosition = {0, 0, 0};
    burst.GetTransform().localRotationDegrees = 0;
    spinParticles = burst.GetComponentInChildren<ParticleSystem>(true);
}
