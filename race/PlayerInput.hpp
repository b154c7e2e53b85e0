#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "race/IBikeInput.hpp"

class BikePhysics;

// The player's one button, read from the frame's input snapshot: a touch or the primary mouse
// button (and on the desktop Space, Up or gamepad A) going down holds the throttle, going up
// releases it. Any release counts, so lifting one of two fingers lets go.
class PlayerInput : public Component, public IBikeInput {
public:
    void Start() override;
    void Update() override;

    void SetActive(bool isActive) override { active = isActive; }
    [[nodiscard]] bool IsActive() const override { return active; }
    [[nodiscard]] bool IsInputDown() const { return inputDown; }

private:
    Ref<BikePhysics> bike;
    bool active = false;
    bool inputDown = false;
    bool wasGamepadHeld = false;
};
