#pragma once

#include <string_view>

class DirtParticles;
class GameObject;
class Shadow;
class SpriteRenderer;
class SpriteTrail;
struct Prefab;

// The effect parts of a race bike and the pooled effects its events spawn, built in code with the
// art under fx/ and hud/.
namespace RaceBikeEffects {

inline constexpr std::string_view CRASH_BURST = "CrashBurst";
inline constexpr std::string_view FLYING_COIN = "FlyingCoin";
// Shadows lie on the ground under every bike (sprites 2 to 6, trails 1 to 5) and over the track.
inline constexpr int SHADOW_SORTING_ORDER = 0;
// The stamp, the crash burst and the flying coins are drawn over every lane.
inline constexpr int STAMP_SORTING_ORDER = 30;
inline constexpr int CRASH_BURST_SORTING_ORDER = 32;
inline constexpr int FLYING_COIN_SORTING_ORDER = 34;
inline constexpr float STAMP_SECONDS = 0.9f;

// The ground shadow of `bike`, placed each frame from the bike and its `sprite` child.
Shadow& AddShadow(GameObject& bike, GameObject& sprite);
// Dust thrown back from the rear wheel: a child of the bike's sprite, so it tilts with the bike.
DirtParticles& AddDust(GameObject& sprite);
// The boost ghosts left behind the bike's sprite.
SpriteTrail& AddBoostTrail(GameObject& sprite);
// The flip stamp over the bike, hidden until a spin; its clip pops it in, holds it and fades it.
SpriteRenderer& AddFlipStamp(GameObject& bike);

// A flash with stars and sparks flying off; back to the pool once the last one is gone.
const Prefab& CrashBurst();
// The coin a spin throws out towards the coin counter.
const Prefab& FlyingCoin();

}  // namespace RaceBikeEffects
