#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class BikePhysics;
class GameObject;
class SpinChecker;
class SpriteRenderer;
class TextRenderer;

// What the player sees of a flip as it happens, on the player's bike only: a warm ring spins
// behind the bike while the rider turns it, the count of turns made so far stands beside it, and
// when letting go would land the turn the ring turns mint and "LET GO!" pops above the bike.
class SpinCue : public Component {
public:
    static constexpr float RING_SIZE = 300;
    static constexpr float COUNT_PIXELS = 64;
    static constexpr float LET_GO_PIXELS = 58;
    // The ring turns on its own, so a spin reads as motion even while the bike is upright.
    static constexpr float RING_TURN_DEGREES_PER_SECOND = 540;
    static constexpr float PULSE_PER_SECOND = 9;

    void Start() override;
    void Update() override;

    [[nodiscard]] bool IsRingShown() const;
    [[nodiscard]] bool IsLetGoShown() const;
    [[nodiscard]] bool IsCountShown() const;

private:
    GameObject& MakeChild(const char* name);

    Ref<BikePhysics> bike;
    Ref<SpinChecker> spins;
    Ref<SpriteRenderer> ring;
    Ref<SpriteRenderer> letGoRing;
    Ref<TextRenderer> count;
    Ref<TextRenderer> letGo;
    Ref<SpriteRenderer> bikeSprite;
    float clock = 0;
    float ringAngle = 0;
};
