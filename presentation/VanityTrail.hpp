#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "race/IVanityTrail.hpp"

class ParticleSystem;
class SpriteTrail;
class TrailRenderer;

// The root of a cosmetic trail: passes the bike assembly's settings on to whichever of its three
// parts the trail has (particles, a ribbon, sprite ghosts), each on its own object below it.
// A part the trail lacks is simply not set.
class VanityTrail : public Component, public IVanityTrail {
public:
    Ref<ParticleSystem> ps;
    Ref<TrailRenderer> trailRenderer;
    Ref<SpriteTrail> spriteTrail;

    void Awake() override;

    // The draw order of the particles and the ribbon; ghosts take the bike sprite's own.
    void SetSortingOrder(int order) override;
    // Particles that start inside a sprite take this one's rectangle; the ghosts copy it.
    void SetSpriteRenderer(SpriteRenderer& renderer) override;
    // The ghosts drift after this bike at its speed.
    void SetTargetBike(GameObject& bike) override;

private:
    void FindParts();
    bool arePartsFound = false;
};
