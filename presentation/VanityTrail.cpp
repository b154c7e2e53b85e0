/*
 * Finds a trail's parts below its root once and hands each setting to those present. Every setter
 * calls FindParts itself, so it works whether or not Awake has run, as when a trail is configured
 * right after being instantiated.
 */
#include "presentation/VanityTrail.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "presentation/SpriteTrail.hpp"
#include "race/BikePhysics.hpp"

void VanityTrail::Awake() { FindParts(); }

void VanityTrail::FindParts() {
    // Once: a part the author left out stays out, and one set by hand is kept.
    if (arePartsFound) return;
    arePartsFound = true;
    const GameObject& root = Object();
    if (!ps) ps = root.GetComponentInChildren<ParticleSystem>(true);
    if (!trailRenderer) trailRenderer = root.GetComponentInChildren<TrailRenderer>(true);
    if (!spriteTrail) spriteTrail = root.GetComponentInChildren<SpriteTrail>(true);
}

void VanityTrail::SetSortingOrder(int order) {
    FindParts();
    if (ParticleSystem* particles = ps.Get()) particles->sortingOrder = order;
    if (TrailRenderer* ribbon = trailRenderer.Get()) ribbon->sortingOrder = order;
}

void VanityTrail::SetSpriteRenderer(SpriteRenderer& renderer) {
    FindParts();
    // The sparkle trail's stars have this shape; particles of another shape keep their own set-up.
    if (ParticleSystem* particles = ps.Get(); particles && particles->shape == ParticleShape::SpriteRect) {
        particles->shapeRenderer = renderer;
    }
    if (SpriteTrail* ghosts = spriteTrail.Get()) ghosts->targetSpriteRenderer = renderer;
}

void VanityTrail::SetTargetBike(GameObject& bike) {
    FindParts();
    // For a bike without BikePhysics the reference stays empty, and SpriteTrail then takes the
    // speed as 0: ghosts fade where they were dropped.
    if (SpriteTrail* ghosts = spriteTrail.Get()) ghosts->targetBike = bike.GetComponent<BikePhysics>();
}
