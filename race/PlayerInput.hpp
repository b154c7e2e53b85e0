#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "race/IBikeInput.hpp"

class BikePhysics;

// The player's one button, read from the frame's input snapshot: a touch or the primary mouse
// button (and on the desktop Space, Up or gamepad A) going down holds the throttle, going up
// releases it. Any release counts, so lifting one of two fingers lets go. The snapshot is read
// once per frame; the throttle reaches the physics once per physics step.
class PlayerInput : public Component, public IBikeInput {
public:
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    void SetActive(bool isActive) override { active = isActive; }
    [[nodiscard]] bool IsActive() const override { return active; }
    [[nodiscard]] bool IsInputDown() const { return inputDown; }

private:
    // At the frame's first step, or in its Update when it has none: a press drives from the
    // first step after it, as soon as before.
    void ReadInput();

    Ref<BikePhysics> bike;
    uint64_t lastReadFrame = 0;
    bool active = false;
    bool inputDown = false;
    bool wasGamepadHeld = false;
    bool wasGamepadBoundHeld = false;
    bool isHeldStateRead = false;
};
