#include "presentation/RaceBikeEffects.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/render/AnimationClip.hpp"
#include "engine/render/ClipPlayer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "presentation/DirtParticles.hpp"
#include "presentation/ParticleAutoDespawn.hpp"
#include "presentation/Shadow.hpp"
#include "presentation/SpriteTrail.hpp"
#include "race/BikePhysics.hpp"

namespace RaceBikeEffects {
namespace {

// Where the stamp stands: ahead of the rider, clear of the name label, the arrow and the praise
// banner that the HUD shows over the bike on a clean landing.
constexpr Vec3 STAMP_POSITION{330, 40, 0};
// The rear wheel's contact patch in the bike sprite's own space.
constexpr Vec3 REAR_WHEEL{-90, -95, 0};
constexpr float FLYING_COIN_SCALE = 1.5f;

// A burst system that throws everything when its object is activated and is done soon after, so
// the pooled effect it belongs to can tell when it is over.
ParticleSystem& AddBurst(GameObject& parent, const std::string& name, const std::string& art, int count) {
    auto& burst = parent.CreateChild(name).AddComponent<ParticleSystem>();
    burst.sprite = Sprite::Load(art);
    burst.burstCount = count;
    burst.durationSeconds = 0.05f;
    burst.playsOnEnable = true;
    burst.sortingOrder = CRASH_BURST_SORTING_ORDER;
    return burst;
}

}  // namespace

Shadow& AddShadow(GameObject& bike, GameObject& sprite) {
    GameObject& object = bike.CreateChild("Shadow");
    object.AddComponent<SpriteRenderer>(Sprite::Load("fx/shadow")).sortingOrder = SHADOW_SORTING_ORDER;
    auto& shadow = object.AddComponent<Shadow>();
    shadow.ownerSprite = sprite;
    shadow.ownerBike = bike.GetComponent<BikePhysics>();
    return shadow;
}

DirtParticles& AddDust(GameObject& sprite) {
    GameObject& object = sprite.CreateChild("Dust");
    object.GetTransform().localPosition = REAR_WHEEL;
    // Thrown back and up off the wheel, drifting up as it spreads: the bike rides out of it.
    auto& dust = object.AddComponent<ParticleSystem>(11u);
    dust.sprite = Sprite::Load("fx/dust");
    dust.emissionRate = 34;
    dust.lifetimeSeconds = 0.4f;
    dust.speed = 140;
    dust.directionDegrees = 150;
    dust.spreadDegrees = 50;
    dust.gravity = -90;
    dust.maxParticles = 40;
    dust.startSize = 70;
    dust.endSize = 160;
    dust.startColor = Color::White().WithAlpha(0.85f);
    dust.endColor = Color::White().WithAlpha(0);
    return object.AddComponent<DirtParticles>();
}

SpriteTrail& AddBoostTrail(GameObject& sprite) {
    auto& trail = sprite.CreateChild("BoostTrail").AddComponent<SpriteTrail>();
    trail.targetSpriteRenderer = sprite.GetComponent<SpriteRenderer>();
    trail.targetBike = sprite.GetComponentInParent<BikePhysics>();
    return trail;
}

SpriteRenderer& AddFlipStamp(GameObject& bike) {
    GameObject& stamp = bike.CreateChild("FlipStamp");
    stamp.GetTransform().localPosition = STAMP_POSITION;
    auto& renderer = stamp.AddComponent<SpriteRenderer>();
    renderer.sortingOrder = STAMP_SORTING_ORDER;
    AnimationClip clip;
    clip.name = "StampPop";
    clip.durationSeconds = STAMP_SECONDS;
    // Slammed in a little too big, settled, held while it is read, then floated up and faded.
    const FloatCurve scale{{0, 0.5f}, {0.12f, 1.8f}, {0.22f, 1.5f}, {0.75f, 1.5f}, {1, 1.6f}};
    const FloatCurve opacity{{0, 0.4f}, {0.08f, 1}, {0.72f, 1}, {1, 0}};
    const FloatCurve rise{{0, 0}, {0.72f, 0}, {1, 40}};
    clip.apply = [scale, opacity, rise](GameObject& object, float progress) {
        Transform& transform = object.GetTransform();
        const float size = scale.Evaluate(progress);
        transform.localScale = {size, size, 1};
        transform.localPosition = STAMP_POSITION + Vec3{0, rise.Evaluate(progress), 0};
        if (auto* shown = object.GetComponent<SpriteRenderer>()) shown->opacity = opacity.Evaluate(progress);
    };
    stamp.AddComponent<ClipPlayer>(std::move(clip));
    stamp.SetActive(false);
    return renderer;
}

const Prefab& CrashBurst() {
    static const Prefab& prefab = Prefabs::Register(std::string(CRASH_BURST), [](GameObject& root) {
        ParticleSystem& flash = AddBurst(root, "Flash", "fx/crash_burst", 1);
        flash.speed = 0;
        flash.lifetimeSeconds = 0.3f;
        flash.startSize = 220;
        flash.endSize = 420;
        flash.endColor = Color::White().WithAlpha(0);

        ParticleSystem& sparks = AddBurst(root, "Sparks", "fx/spark", 18);
        sparks.speed = 900;
        sparks.gravity = 600;
        sparks.lifetimeSeconds = 0.45f;
        sparks.startSize = 40;
        sparks.endSize = 8;

        // The stars live longest, so they tell the pool when the burst is over.
        ParticleSystem& stars = AddBurst(root, "Stars", "fx/crash_star", 10);
        stars.speed = 520;
        stars.gravity = 1400;
        stars.lifetimeSeconds = 0.9f;
        stars.startSize = 70;
        stars.endSize = 30;
        stars.endColor = Color::White().WithAlpha(0.2f);
        root.AddComponent<ParticleAutoDespawn>().ps = stars;
    });
    return prefab;
}

const Prefab& FlyingCoin() {
    static const Prefab& prefab = Prefabs::Register(std::string(FLYING_COIN), [](GameObject& root) {
        root.AddComponent<SpriteRenderer>(Sprite::Load("hud/coin")).sortingOrder = FLYING_COIN_SORTING_ORDER;
        root.GetTransform().localScale = {FLYING_COIN_SCALE, FLYING_COIN_SCALE, 1};
    });
    return prefab;
}

}  // namespace RaceBikeEffects
