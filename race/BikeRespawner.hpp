#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class BikePhysics;
class Sequence;
class SpriteRenderer;

// After a crash the bike blinks for about two seconds; a bot is then put back on its wheels where
// it lies, the player's bike never (its crash ends the race).
class BikeRespawner : public Component {
public:
    static constexpr Color FLASH_ON{1, 1, 1, 0.5f};
    static constexpr Color FLASH_OFF{0, 0, 0, 0};

    void Start() override;
    void OnDestroy() override;

    // The crash handler: (isPlayer: the crash event's shakeCam, coins: unused here).
    void Crashed(bool isPlayer, int coins);
    void Respawn();

    // The flash overlay the blink shows: the bike sprite's colour, or a colour of its own when the
    // bike has no sprite (headless runs and tests).
    [[nodiscard]] Color FlashColor() const;

private:
    Sequence Blink(bool isPlayer);
    void SetFlashColor(Color color);

    Ref<BikePhysics> bikePhysics;
    Ref<SpriteRenderer> spriteRenderer;
    Color ownFlashColor = FLASH_OFF;
};
