/*
 * Turns a crash into a timed blink. The crash event reaches Crashed, which resets the counters and
 * lights the flash; FixedUpdate then brings the bike to rest, flips the flash at growing intervals
 * and ends the blink once the bike is on the ground. Start must have found the physics for any of
 * this to run.
 */
#include "race/BikeRespawner.hpp"

#include "base/PlayerSettings.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "race/BikePhysics.hpp"
#include "race/RaceSounds.hpp"

namespace {

constexpr float FIRST_INTERVAL_SECONDS = 0.05f;
constexpr float INTERVAL_GROWTH_SECONDS = 0.01f;
constexpr float LONGEST_INTERVAL_SECONDS = 0.2f;
constexpr float SHORTEST_BLINK_SECONDS = 1.75f;

}  // namespace

void BikeRespawner::Start() {
    bikePhysics = Object().GetComponent<BikePhysics>();
    spriteRenderer = Object().GetComponentInChildren<SpriteRenderer>(true);
    if (BikePhysics* physics = bikePhysics.Get()) physics->onCrash.Add(*this, &BikeRespawner::Crashed);
}

void BikeRespawner::OnDestroy() {
    if (BikePhysics* physics = bikePhysics.Get()) physics->onCrash.Remove(*this, &BikeRespawner::Crashed);
}

// A crash during a running blink starts every count again from zero.
void BikeRespawner::Crashed(bool isPlayer, int /*coins*/) {
    if (isPlayer) {
        RaceSounds::Current().OnCrash();
        RaceSounds::Current().VibrateHeavy();
    }
    isBlinking = true;
    isPlayerBike = isPlayer;
    isCrashStep = true;
    isStopPending = true;
    stepsSinceCrash = 0;
    toggles = 0;
    interval = FIRST_INTERVAL_SECONDS;
    nextToggle = interval;
    // The blink starts at once.
    Toggle();
}

void BikeRespawner::Toggle() {
    ++toggles;
    // Reduced motion: the blink keeps its timing but never lights.
    SetFlashColor(toggles % 2 == 1 && !PlayerSettings::IsReducedMotion() ? FLASH_ON : FLASH_OFF);
}

void BikeRespawner::FixedUpdate() {
    if (!isBlinking) return;
    if (isCrashStep) {
        isCrashStep = false;
        return;
    }
    ++stepsSinceCrash;
    // Multiplied from the step count rather than summed step by step, so rounding errors do not
    // build up.
    const double elapsed = static_cast<double>(stepsSinceCrash) * GetTime().fixedDeltaTime;
    // Checked before the blink can end, which needs a later time and the same ground contact, so
    // CompleteStop comes before Respawn.
    if (BikePhysics* physics = bikePhysics.Get(); physics && isStopPending && elapsed >= REST_AFTER_SECONDS && physics->IsGrounded()) {
        isStopPending = false;
        physics->CompleteStop();
    }
    // Toggles are timed from the crash, not from the previous toggle: a bot on the ground is back
    // 2.0 s after its crash (the 16th toggle), once the bike is down and the flash is off.
    constexpr double TOLERANCE = 1e-4;
    // A loop, because a step longer than the interval can owe several toggles; the tolerance keeps
    // rounding from pushing one a step late.
    while (elapsed + TOLERANCE >= nextToggle) {
        const BikePhysics* physics = bikePhysics.Get();
        const bool isFlashOff = toggles % 2 == 0;
        // At 1.80 s the flash is lit (15 toggles), so the blink goes on; at 2.00 s it is off (16)
        // and may end. A bike still in the air then is asked again 0.4 s later, two toggles on.
        if (nextToggle >= SHORTEST_BLINK_SECONDS && physics && physics->IsGrounded() && isFlashOff) {
            isBlinking = false;
            if (!isPlayerBike) Respawn();
            return;
        }
        interval = std::min(interval + INTERVAL_GROWTH_SECONDS, LONGEST_INTERVAL_SECONDS);
        nextToggle += interval;
        Toggle();
    }
}

void BikeRespawner::Respawn() {
    if (BikePhysics* physics = bikePhysics.Get()) physics->Respawn();
}

Color BikeRespawner::FlashColor() const {
    if (const SpriteRenderer* sprite = spriteRenderer.Get()) return sprite->color;
    return ownFlashColor;
}

void BikeRespawner::SetFlashColor(Color color) {
    if (SpriteRenderer* sprite = spriteRenderer.Get()) sprite->color = color;
    ownFlashColor = color;
}
