#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class BikePhysics;
class SpriteRenderer;

// After a crash the bike blinks for about two seconds; a bot is then put back on its wheels where
// it lies, the player's bike never (its crash ends the race). Near the end of the crash tumble the
// bike comes to rest: at once on the ground, else when it next touches down. Both are counted in
// physics steps, so a bot is stopped and back at the same step at any frame rate.
class BikeRespawner : public Component {
public:
    static constexpr Color FLASH_ON{1, 1, 1, 0.5f};
    static constexpr Color FLASH_OFF{0, 0, 0, 0};
    // Nine tenths into the picture's tumble.
    static constexpr float REST_AFTER_SECONDS = 0.72f;

    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    // The crash handler: (isPlayer: the crash event's shakeCam, coins: unused here).
    void Crashed(bool isPlayer, int coins);
    void Respawn();

    // The flash overlay the blink shows: the bike sprite's colour, or a colour of its own when the
    // bike has no sprite (headless runs and tests).
    [[nodiscard]] Color FlashColor() const;

private:
    void SetFlashColor(Color color);
    void Toggle();

    Ref<BikePhysics> bikePhysics;
    Ref<SpriteRenderer> spriteRenderer;
    Color ownFlashColor = FLASH_OFF;
    bool isBlinking = false;
    bool isPlayerBike = false;
    // Skips the step the crash happened in: the blink is timed from its end.
    bool isCrashStep = false;
    bool isStopPending = false;
    uint64_t stepsSinceCrash = 0;
    // Seconds from the crash to the next toggle, and the gap after it.
    float nextToggle = 0;
    float interval = 0;
    int toggles = 0;
};
