#include "race/PlayerInput.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/InputState.hpp"
#include "race/BikePhysics.hpp"
#include "race/RaceSounds.hpp"

void PlayerInput::Start() { bike = Object().GetComponent<BikePhysics>(); }

void PlayerInput::ReadInput() {
    if (lastReadFrame == GetTime().frameCount) return;
    lastReadFrame = GetTime().frameCount;
    const InputState& input = Input::Current();
    // A button already down when the race opens (held from the map, or through the countdown
    // before this bike was read) drives as a fresh press would.
    if (!isHeldStateRead) {
        isHeldStateRead = true;
        inputDown = input.IsButtonHeld();
    }
    for (const Touch& touch : input.touches) {
        // Other phases, a cancelled touch too, leave the throttle as it is.
        if (touch.phase == TouchPhase::Began) inputDown = true;
        if (touch.phase == TouchPhase::Ended) inputDown = false;
    }
    if (input.wasMousePressed) inputDown = true;
    if (input.wasMouseReleased) inputDown = false;
    if (input.WasKeyPressed(Key::Space) || input.WasKeyPressed(Key::Up)) inputDown = true;
    if (input.WasKeyReleased(Key::Space) || input.WasKeyReleased(Key::Up)) inputDown = false;
    // The key and gamepad button the player chose work as Space and A do.
    if (input.WasKeyPressed(Key::Bound)) inputDown = true;
    if (input.WasKeyReleased(Key::Bound)) inputDown = false;
    if (input.isGamepadAHeld != wasGamepadHeld) inputDown = input.isGamepadAHeld;
    wasGamepadHeld = input.isGamepadAHeld;
    if (input.isGamepadBoundHeld != wasGamepadBoundHeld) inputDown = input.isGamepadBoundHeld;
    wasGamepadBoundHeld = input.isGamepadBoundHeld;
}

void PlayerInput::FixedUpdate() {
    BikePhysics* physics = bike.Get();
    if (!physics) return;
    ReadInput();
    // inputDown is tracked while inactive too, so a press already held when control is switched on
    // drives from the next step.
    physics->Drive(inputDown && active);
}

void PlayerInput::Update() {
    BikePhysics* physics = bike.Get();
    if (!physics) return;
    ReadInput();

    const float maxSpeed = physics->tuning.maxSpeed;
    // Half of maxSpeed gives 0.25 and full speed 0.5; a maxSpeed of 0 gives silence instead of a
    // division by zero.
    const float volume = maxSpeed > 0 ? physics->GetVelocity().Length() / maxSpeed * 0.5f : 0.f;
    RaceSounds::Current().OnBikeDrive(volume, physics->IsGrounded(), inputDown, physics->IsCrashed());
}
