/*
 * Drives a bike sprite from physics state and events. Update polls the physics for tilt, the run,
 * jump and land animations and the boost trail, while landings, spins and crashes arrive as
 * callbacks subscribed in Start and start tweens. Landing flash and spin glow both write the
 * renderer's colour through SetTintAlpha. During a crash Update stands back, leaving the rotation
 * to the tumble tween.
 */
#include "presentation/BikeSpriteAnimator.hpp"

#include "base/PlayerSettings.hpp"
#include "race/RaceSounds.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "presentation/CamShake.hpp"
#include "base/SimplePool.hpp"
#include "presentation/SpriteAnimator.hpp"
#include "presentation/SpriteTrail.hpp"
#include "race/BikePhysics.hpp"
#include "race/IsPlayer.hpp"
#include "race/SpinChecker.hpp"

namespace {

// Glow tween names carry a number per bike, so two bikes never replace each other's glow.
int nextGlowId = 1;

// The remainder from fmod keeps the sign of its input, so negatives need one more turn: 725 gives
// 5, while -90 stays -90 and becomes 270.
float Normalized360(float degrees) {
    const float wrapped = std::fmod(degrees, 360.f);
    return wrapped < 0 ? wrapped + 360.f : wrapped;
}

}  // namespace

// Speed adds by its square root and misalignment subtracts linearly, both regardless of sign. A
// gravity of 13500 gives sqrt(225) / 15 = 1 when aligned; an error of 0.5 radians takes off 0.1,
// leaving 0.9.
float BikeSpriteAnimator::FlashStrength(float deltaAngle, float gravity) {
    return Math::Clamp01(std::sqrt(std::fabs(gravity) / 60.f) / 15.f - 0.2f * std::fabs(deltaAngle));
}

void BikeSpriteAnimator::Awake() {
    glowId = nextGlowId++;
    if (!camShaker) camShaker = GetWorld().FindObjectOfType<CamShake>(true);
    FindBikeParts();
}

// Fills only the references still unset, so it can run in Awake and again in Start, where it picks
// up parts that were not there the first time.
void BikeSpriteAnimator::FindBikeParts() {
    GameObject& self = Object();
    if (!bikePhysics) bikePhysics = self.GetComponentInParent<BikePhysics>();
    if (!spinChecker) spinChecker = self.GetComponentInParent<SpinChecker>();
    if (!animator) animator = self.GetComponent<SpriteAnimator>();
}

void BikeSpriteAnimator::Start() {
    FindBikeParts();
    isPlayer = Object().GetComponentInParent<IsPlayer>();
    if (BikePhysics* physics = bikePhysics.Get()) {
        physics->onLanding.Add(*this, &BikeSpriteAnimator::OnLanding);
        physics->onCrash.Add(*this, &BikeSpriteAnimator::OnCrash);
    }
    // Only a bike with an IsPlayer among its parents glows on spins; the landing flash is
    // subscribed for any bike with physics.
    if (isPlayer && spinChecker) spinChecker->onSpin.Add(*this, &BikeSpriteAnimator::OnSpin);
    isSubscribed = true;
}

void BikeSpriteAnimator::OnDestroy() {
    // The tween callbacks capture this component, so they are cancelled before it goes, even if
    // Start never subscribed anything.
    Tweens::CancelAll(Object());
    if (!isSubscribed) return;
    if (BikePhysics* physics = bikePhysics.Get()) {
        physics->onLanding.Remove(*this, &BikeSpriteAnimator::OnLanding);
        physics->onCrash.Remove(*this, &BikeSpriteAnimator::OnCrash);
    }
    if (SpinChecker* spins = spinChecker.Get()) spins->onSpin.Remove(*this, &BikeSpriteAnimator::OnSpin);
}

// Needs the "jump" animation to be present already, and does nothing without it. The new animation
// takes over the jump's frame rate; a jump with one frame gives a landing with one frame, and
// frames after the second are left out.
void BikeSpriteAnimator::CreateJumpReverseAnim() {
    SpriteAnimator* sprites = animator.Get();
    if (!sprites) return;
    const SpriteAnimation* jump = sprites->GetAnimationByName(AnimationNames::JUMP);
    if (!jump) return;
    SpriteAnimation land(AnimationNames::JUMP_REVERSE, jump->fps, 0, false);
    // Landing is the take-off played backwards: the second jump frame, then the first.
    if (jump->sprites.size() >= 2) land.sprites.push_back(jump->sprites[1]);
    if (!jump->sprites.empty()) land.sprites.push_back(jump->sprites[0]);
    sprites->AddAnimation(std::move(land));
    PlayLandThenRun();
}

void BikeSpriteAnimator::PlayLandThenRun() {
    SpriteAnimator* sprites = animator.Get();
    if (!sprites) return;
    if (SpriteAnimation* land = sprites->Play(AnimationNames::JUMP_REVERSE)) {
        // The callback holds a Ref rather than the raw pointer, so it can tell whether the
        // animator still exists when the landing ends.
        const Ref<SpriteAnimator> playing = sprites;
        land->OnFinish = [playing] {
            if (SpriteAnimator* live = playing.Get()) live->Play(AnimationNames::IDLE);
        };
    }
}

void BikeSpriteAnimator::OnWinRace() {
    if (SpriteAnimator* sprites = animator.Get()) sprites->Play(AnimationNames::WIN);
}

void BikeSpriteAnimator::Update() {
    BikePhysics* physics = bikePhysics.Get();
    SpriteAnimator* sprites = animator.Get();
    if (!physics || !sprites) return;
    // The crash tumble owns the sprite until the respawn.
    if (physics->IsCrashed()) return;

    Transform& transform = GetTransform();
    const float current = transform.RotationDegrees();
    const float target = physics->GetAngle() * Math::RAD_TO_DEG;
    // Half of the remaining error is closed per frame, which smooths the tilt: from 0 towards 80
    // degrees the sprite goes to 40, 60, then 70.
    transform.SetRotationDegrees(current + Math::DeltaAngleDegrees(current, target) * 0.5f);

    if (physics->IsGrounded()) {
        const SpriteAnimation* playing = sprites->GetCurrentAnimation();
        // Only a jump is replaced on the ground, so a win or run animation plays on. Once "land"
        // has started the name no longer matches, and later frames do not restart it.
        if (playing && playing->name == AnimationNames::JUMP) PlayLandThenRun();
    } else {
        sprites->Play(AnimationNames::JUMP);
    }

    if (SpriteTrail* trail = boostTrail.Get()) {
        const Vec2 velocity = physics->GetVelocity();
        if (physics->GetBoost().IsBoostActive() && velocity.x > 20) {
            trail->SetActive(true);
            // Opacity follows speed relative to one and a half times the bike's own top speed:
            // with maxSpeed 100 and a modifier of 1.2 that is 180, so a speed of 90 gives 0.5. A
            // zero top speed gives 0 instead of a division by zero.
            const float fullSpeed = physics->tuning.maxSpeed * 1.5f * physics->GetBikeData().maxSpeedModifier;
            trail->SetAlphaModifier(fullSpeed > 0 ? velocity.Length() / fullSpeed : 0.f);
        } else {
            trail->SetActive(false);
        }
    }
}

// Uses the animator's renderer, or the one on this object if the animator has none. With reduced
// motion an alpha of 0 is still written, which clears a flash already showing when the setting
// changes.
void BikeSpriteAnimator::SetTintAlpha(float alpha) {
    SpriteAnimator* sprites = animator.Get();
    SpriteRenderer* renderer = sprites && sprites->spriteRenderer ? sprites->spriteRenderer.Get()
                                                                  : Object().GetComponent<SpriteRenderer>();
    // Reduced motion: no flashes on the bike.
    if (renderer) renderer->color = FLASH_COLOR.WithAlpha(PlayerSettings::IsReducedMotion() ? 0.f : alpha);
}

void BikeSpriteAnimator::OnLanding(float /*angle*/, float deltaAngle, float gravity) {
    if (isPlayer) RaceSounds::Current().OnLanding();
    const float strength = FlashStrength(deltaAngle, gravity);
    // Set at once so the flash starts at its peak without waiting for the tween's first step.
    SetTintAlpha(strength);
    Tweens::Float(Object(), "", strength, 0.f, FLASH_SECONDS, Ease::Linear, [this](float alpha) { SetTintAlpha(alpha); })
        .OnComplete([this] { SetTintAlpha(0); });
}

// Glows in two chained tweens. FLASH_COLOR itself has alpha 0, so it serves as both the start of
// the rise and the end of the fade. The second name and the setter are captured by value because
// they are locals, gone by the time the first tween completes.
void BikeSpriteAnimator::OnSpin(int /*spins*/) {
    const std::string in = "GlowingIn" + std::to_string(glowId);
    const std::string out = "GlowingOut" + std::to_string(glowId);
    const auto setColour = [this](Color colour) { SetTintAlpha(colour.a); };
    Tweens::Colour(Object(), in, FLASH_COLOR, FLASH_COLOR.WithAlpha(GLOW_ALPHA), GLOW_IN_SECONDS, Ease::Linear, setColour)
        .OnComplete([this, out, setColour] {
            Tweens::Colour(Object(), out, FLASH_COLOR.WithAlpha(GLOW_ALPHA), FLASH_COLOR, GLOW_OUT_SECONDS, Ease::Linear,
                           setColour);
        });
}

void BikeSpriteAnimator::OnCrash(bool shakeCam, int /*coins*/) {
    if (shakeCam) {
        if (CamShake* shaker = camShaker.Get()) shaker->ShakeCamera(CRASH_SHAKE_INTENSITY, CRASH_SHAKE_SECONDS);
    }
    Transform& transform = GetTransform();
    if (crashParticles) SimplePool::Spawn(*crashParticles, transform.Position(), 0);
    if (SpriteAnimator* sprites = animator.Get()) sprites->Play(AnimationNames::IDLE);

    // Only the picture tumbles: the bike comes to rest in a physics step (BikeRespawner).
    Tweens::Float(Object(), CRASH_TWEEN, Normalized360(transform.RotationDegrees()), -360.f,
                  CRASH_TUMBLE_SECONDS, Ease::QuadOut, [this](float value) {
        BikePhysics* physics = bikePhysics.Get();
        if (!physics) return;
        const RaycastHit hit = physics->RaycastGround(0, 0);
        // The slope is the normal's direction less 90 degrees: a normal straight up gives 0, one
        // at 120 degrees gives a slope of 30. It is measured at every tween step, and no hit
        // counts as level ground.
        const float ground = hit ? std::atan2(hit.normal.y, hit.normal.x) * Math::RAD_TO_DEG - 90.f : 0.f;
        GetTransform().SetRotationDegrees(ground + value);
    });
}

