#include "race/BikeRespawner.hpp"

#include "screens/PlayerSettings.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/sequence/Sequence.hpp"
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

void BikeRespawner::Crashed(bool isPlayer, int /*coins*/) {
    if (isPlayer) {
        RaceSounds::Current().OnCrash();
        RaceSounds::Current().VibrateHeavy();
    }
    StartSequence(Blink(isPlayer));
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

Sequence BikeRespawner::Blink(bool isPlayer) {
    // Toggles are timed from the crash, not from the previous toggle, so frame rounding does not
    // add up: a bot on the ground is back 2.0 s after its crash (the 16th toggle).
    const double crashTime = GetTime().time;
    float elapsed = 0;
    float interval = FIRST_INTERVAL_SECONDS;
    while (true) {
        elapsed += interval;
        // Reduced motion: the blink keeps its timing but never lights.
        SetFlashColor(FlashColor().a != 0 || PlayerSettings::IsReducedMotion() ? FLASH_OFF : FLASH_ON);
        co_await WaitSeconds(static_cast<float>(crashTime + elapsed - GetTime().time));
        interval = std::min(interval + INTERVAL_GROWTH_SECONDS, LONGEST_INTERVAL_SECONDS);
        const BikePhysics* physics = bikePhysics.Get();
        if (elapsed >= SHORTEST_BLINK_SECONDS && physics && physics->IsGrounded() && !(FlashColor() == FLASH_ON)) {
            if (!isPlayer) Respawn();
            co_return;
        }
    }
}
