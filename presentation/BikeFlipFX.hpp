#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"

class BikePhysics;
class ParticleSystem;
class Sequence;
class SpinChecker;
class SpriteRenderer;
struct Prefab;

// The flip stamp and the spin burst on every full turn of a bike.
class BikeFlipFX : public Component {
public:
    static constexpr int BURST_PARTICLES = 50;

    Ref<BikePhysics> bikePhysics;
    Ref<SpinChecker> spinChecker;
    // The stamp; its object carries a one-shot clip that plays when it is activated.
    Ref<SpriteRenderer> flipFXSprite;
    // Stamp picture by spin count: entry 0 for one spin, and so on; more spins show the last.
    std::vector<Sprite> flipSprites;
    Ref<ParticleSystem> spinParticles;

    // The stamps hud/stamp_flip_1..5, for bikes built in code.
    [[nodiscard]] static std::vector<Sprite> DefaultStamps();

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void OnSpin(int spins);
    // The cosmetic spin item's burst: a copy of the template under this object's parent.
    void AddParticleSystem(const Prefab& particlesTemplate, int sortOrder);

private:
    Sequence HideStampWhenPlayed();
    Sequence BurstWithBike();

    bool isSubscribed = false;
};
