#include "presentation/VanityTrailPrefabs.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "presentation/VanityTrail.hpp"

namespace VanityTrailPrefabs {
namespace {

void BuildCandyRibbon(GameObject& root) {
    root.AddComponent<VanityTrail>();
    // The two colours are in the picture, so the vertex colour only fades the tail.
    auto& ribbon = root.CreateChild("Ribbon").AddComponent<TrailRenderer>();
    ribbon.sprite = Sprite::Load("fx/trail_ribbon");
    // About two bike lengths at racing speed: long enough to read, short enough not to cross lanes
    // when the bike flips.
    ribbon.lifetimeSeconds = 0.4f;
    ribbon.minVertexDistance = 14;
    ribbon.startWidth = 84;
    ribbon.endWidth = 20;
    ribbon.startColor = Color::White();
    ribbon.endColor = Color::White().WithAlpha(0);
}

void BuildSparkle(GameObject& root) {
    root.AddComponent<VanityTrail>();
    // Born anywhere on the bike's picture, drifting back and up a little: the bike rides out of them.
    auto& stars = root.CreateChild("Stars").AddComponent<ParticleSystem>(7u);
    stars.sprite = Sprite::Load("fx/trail_star");
    stars.shape = ParticleShape::SpriteRect;
    stars.emissionRate = 34;
    stars.lifetimeSeconds = 0.7f;
    stars.speed = 70;
    stars.directionDegrees = 150;
    stars.spreadDegrees = 80;
    stars.gravity = -40;
    stars.maxParticles = 60;
    stars.startSize = 60;
    stars.endSize = 0;
    stars.startColor = Color::White();
    stars.endColor = Color::White().WithAlpha(0);
    stars.playsOnEnable = true;
    auto& streak = root.CreateChild("Streak").AddComponent<TrailRenderer>();
    streak.sprite = Sprite::Load("fx/trail_glow");
    streak.lifetimeSeconds = 0.3f;
    streak.minVertexDistance = 12;
    streak.startWidth = 40;
    streak.endWidth = 6;
    // Cool against the warm sand and the yellow stars.
    streak.startColor = Color{0.4f, 0.9f, 1, 1};
    streak.endColor = Color{0.75f, 0.45f, 1, 0};
}

}  // namespace

void Register() {
    // Once per run: registering a name again would only replace the factory with the same one.
    static const bool isRegistered = [] {
        Prefabs::Register(std::string(CANDY_RIBBON), BuildCandyRibbon);
        Prefabs::Register(std::string(SPARKLE), BuildSparkle);
        return true;
    }();
    static_cast<void>(isRegistered);
}

}  // namespace VanityTrailPrefabs
