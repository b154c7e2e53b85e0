/*
 * Leaves fading copies of a target sprite along the path of this object. FixedUpdate first moves
 * and fades the live ghosts, returning faint ones to SimplePool, then spawns a new one if the
 * trail has travelled far enough. SetAlphaModifier sets both the opacity new ghosts start with and
 * the rate at which all of them fade.
 */
#include "presentation/SpriteTrail.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "base/SimplePool.hpp"
#include "race/BikePhysics.hpp"

const Prefab& SpriteTrail::GhostPrefab() {
    static const Prefab& prefab =
        Prefabs::Register("BikeGhost", [](GameObject& root) { root.AddComponent<SpriteRenderer>(); });
    return prefab;
}

void SpriteTrail::Start() {
    // Distance is measured from here, so the first ghost waits for a full stretch instead of
    // depending on how far the object starts from the world's origin.
    lastSpawnPosition = GetTransform().Position();
    if (!ghostTemplate) ghostTemplate = &GhostPrefab();
    SimplePool::Preload(*ghostTemplate, PRELOADED_GHOSTS);
}

void SpriteTrail::SetAlphaModifier(float x) {
    // NaN would pass straight through clamp, so non-finite input becomes 0 first; infinity
    // therefore gives 0, not the maximum.
    const float clamped = std::clamp(std::isfinite(x) ? x : 0.f, 0.f, MAX_ALPHA_MODIFIER);
    spriteStartAlpha = clamped;
    alphaModifier = clamped;
}

void SpriteTrail::FixedUpdate() {
    const float speed = targetBike ? std::max(0.f, targetBike->GetVelocity().Length() / 60.f) : 0.f;
    const Vec3 here = GetTransform().Position();
    // A modifier of 0.95 gives a factor of about 0.962 per step, so a ghost born at 0.95 takes
    // about 120 steps to reach GONE_ALPHA.
    const float fade = std::pow(alphaModifier, 0.75f);
    // Walking from the back lets an entry be erased without shifting those still to be visited.
    for (size_t i = activeSprites.size(); i-- > 0;) {
        SpriteRenderer* ghost = activeSprites[i].Get();
        if (!ghost) {
            activeSprites.erase(activeSprites.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        Transform& transform = ghost->GetTransform();
        const Vec3 toTrail = here - transform.Position();
        const float distance = toTrail.Length();
        // Moves the ghost by half of speed: a bike at 1200 units per second gives 20, so 10 per
        // step. The check avoids dividing by zero when the ghost is already here.
        if (distance > 0) transform.SetPosition(transform.Position() + toTrail * (speed * 0.5f / distance));
        ghost->opacity *= fade;
        if (ghost->opacity <= GONE_ALPHA) {
            SimplePool::Despawn(ghost->Object());
            activeSprites.erase(activeSprites.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // A trail switched off still spawns ever paler ghosts until the start alpha runs out. One step
    // spawns at most one ghost, however far the object moved.
    if ((active || spriteStartAlpha > 0) &&
        (here - lastSpawnPosition).Length() > static_cast<float>(distancePerTrailSprite)) {
        SpawnGhost();
        lastSpawnPosition = here;
    }
    if (!active) spriteStartAlpha -= (1.f / fadeTime) * GetTime().fixedDeltaTime;
}

void SpriteTrail::SpawnGhost() {
    SpriteRenderer* target = targetSpriteRenderer.Get();
    if (!target || !ghostTemplate) return;
    const Transform& from = target->GetTransform();
    GameObject& ghost = SimplePool::Spawn(*ghostTemplate, from.Position(), from.RotationDegrees());
    SpriteRenderer* renderer = ghost.GetComponent<SpriteRenderer>();
    if (!renderer) return;
    // A pooled renderer may still hold an earlier ghost's look, so each of these values is set
    // anew on every spawn.
    renderer->sprite = target->sprite;
    renderer->sortingOrder = target->sortingOrder;
    renderer->flipX = target->flipX;
    // A pale copy: the colour is the flash overlay, so white mixed in half-way reads as a ghost;
    // the ghost's alpha is the renderer's opacity.
    renderer->color = GHOST_TINT;
    renderer->opacity = spriteStartAlpha;
    ghost.GetTransform().localScale = from.LossyScale();
    activeSprites.emplace_back(renderer);
}

// FixedUpdate is what fades ghosts and returns them, so those still alive are handed back here.
void SpriteTrail::OnDisable() {
    for (const Ref<SpriteRenderer>& ghost : activeSprites) {
        if (SpriteRenderer* renderer = ghost.Get()) SimplePool::Despawn(renderer->Object());
    }
    activeSprites.clear();
}
