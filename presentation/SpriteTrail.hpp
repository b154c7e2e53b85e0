#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class BikePhysics;
class SpriteRenderer;
struct Prefab;

// Ghost copies of the bike's sprite left behind it while boosting: one per stretch travelled,
// each drifting after the bike and fading every physics step until it goes back to the pool.
class SpriteTrail : public Component {
public:
    Ref<SpriteRenderer> targetSpriteRenderer;
    Ref<BikePhysics> targetBike;
    // The ghost object (a sprite renderer); the default is GhostPrefab().
    const Prefab* ghostTemplate = nullptr;
    int distancePerTrailSprite = 100;
    // Seconds for the start alpha to fall by 1 once the trail is switched off.
    float fadeTime = 1;
    float spriteStartAlpha = 1;
    // Per-step fade base of the ghosts; must stay below 1 for them to fade.
    float alphaModifier = 1;
    std::vector<Ref<SpriteRenderer>> activeSprites;
    Vec3 lastSpawnPosition{};
    bool active = true;

    static constexpr int PRELOADED_GHOSTS = 20;
    static constexpr Color GHOST_TINT{1, 1, 1, 0.5f};
    // Ghosts at or below this alpha go back to the pool.
    static constexpr float GONE_ALPHA = 0.01f;
    // The boost trail keeps its base below 1, or its ghosts would never fade.
    static constexpr float MAX_ALPHA_MODIFIER = 0.95f;

    // A pooled object with one sprite renderer.
    [[nodiscard]] static const Prefab& GhostPrefab();

    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    [[nodiscard]] bool OnlyServesTheEye() const override { return true; }

    void SetActive(bool isActive) { active = isActive; }
    void SetAlphaModifier(float x);

private:
    void SpawnGhost();
};
