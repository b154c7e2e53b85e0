#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class BikePhysics;
class CamShake;
class IsPlayer;
class SpinChecker;
class SpriteAnimator;
class SpriteTrail;
struct Prefab;

// Ties a bike's sprite animations to its physics: tilts the sprite with the bike, switches
// between riding, jumping, landing and winning, flashes on landings and spins, tumbles on a
// crash and drives the boost trail. Sits on the bike's "Sprite" object next to its SpriteAnimator.
class BikeSpriteAnimator : public Component {
public:
    struct AnimationNames {
        static constexpr const char* IDLE = "run";
        static constexpr const char* JUMP = "jump";
        static constexpr const char* JUMP_REVERSE = "land";
        static constexpr const char* WIN = "win";
        static constexpr const char* FALL = "fall";
        static constexpr const char* UP = "up";
    };
    // The warm colour of the landing flash and the spin glow.
    static constexpr Color FLASH_COLOR{1, 0.89412f, 0.61569f, 0};
    static constexpr float FLASH_SECONDS = 0.25f;
    static constexpr float GLOW_ALPHA = 0.65882f;
    static constexpr float GLOW_IN_SECONDS = 1.f / 12.f;
    static constexpr float GLOW_OUT_SECONDS = 0.25f;
    static constexpr float CRASH_SHAKE_INTENSITY = 40;
    static constexpr float CRASH_SHAKE_SECONDS = 1;
    static constexpr float CRASH_TUMBLE_SECONDS = 0.8f;
    static constexpr const char* CRASH_TWEEN = "CrashRotationTween";

    // The crash burst, spawned from the pool; none spawns nothing.
    const Prefab* crashParticles = nullptr;
    // The race bikes' boost ghosts; the time trial's ghost bike has none.
    Ref<SpriteTrail> boostTrail;
    // Found on the bike (this object's parents) when unset.
    Ref<BikePhysics> bikePhysics;
    Ref<SpinChecker> spinChecker;
    Ref<SpriteAnimator> animator;
    Ref<CamShake> camShaker;
    Ref<IsPlayer> isPlayer;

    // A fast, well-aligned landing flashes most: gravity is the vertical speed at touchdown,
    // deltaAngle the bike's error against the ground in radians. 0..1.
    [[nodiscard]] static float FlashStrength(float deltaAngle, float gravity);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Derives "land" from "jump" and plays it once, then "run" (the bike assembly calls this).
    void CreateJumpReverseAnim();
    // The race winner's celebration, left when the bike takes off again.
    void OnWinRace();
    void OnLanding(float angle, float deltaAngle, float gravity);
    void OnCrash(bool shakeCam, int coins);
    void OnSpin(int spins);

private:
    void FindBikeParts();
    void PlayLandThenRun();
    void SetTintAlpha(float alpha);

    int glowId = 0;
    bool isSubscribed = false;
};
