/*
 * Turns key, mouse, touch and gamepad state into the game's one button, and holds the snapshot
 * that components read. A producer calls BeginNextFrame to drop the last frame's events, records
 * new ones, then hands the state to Publish. The snapshot and the player's bindings are file-wide
 * state, so they are shared by all callers.
 */
#include "engine/input/InputState.hpp"

#include <utility>

#include <algorithm>

namespace {
InputState current;
}  // namespace

bool InputState::IsButtonHeld() const {
    // A finger lifted this frame is still in the list, but no longer counts as holding.
    const bool isTouching = std::any_of(touches.begin(), touches.end(), [](const Touch& touch) {
        return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
    });
    return IsKeyHeld(Key::Space) || IsKeyHeld(Key::Up) || IsKeyHeld(Key::Bound) || isGamepadAHeld || isGamepadBoundHeld ||
           isMouseHeld || isTouching;
}

bool InputState::WasButtonPressed() const {
    const bool hasNewTouch = std::any_of(touches.begin(), touches.end(),
                                         [](const Touch& touch) { return touch.phase == TouchPhase::Began; });
    return WasKeyPressed(Key::Space) || WasKeyPressed(Key::Up) || WasKeyPressed(Key::Bound) || wasGamepadAPressed ||
           wasGamepadBoundPressed || wasMousePressed || hasNewTouch;
}

void InputState::PressKey(Key key) {
    const auto index = static_cast<size_t>(key);
    // Comes before the held check, so each repeat of a held Backspace deletes one more character.
    if (key == Key::Backspace) typedText += BACKSPACE;
    // A repeat on a key already held is not a new press.
    if (!heldKeys[index]) pressedKeys[index] = true;
    heldKeys[index] = true;
}

void InputState::ReleaseKey(Key key) {
    const auto index = static_cast<size_t>(key);
    if (heldKeys[index]) releasedKeys[index] = true;
    heldKeys[index] = false;
}

void InputState::BeginNextFrame() {
    std::fill(pressedKeys.begin(), pressedKeys.end(), false);
    std::fill(releasedKeys.begin(), releasedKeys.end(), false);
    wasMousePressed = false;
    wasMouseReleased = false;
    wasGamepadAPressed = false;
    wasGamepadBPressed = false;
    wasGamepadBoundPressed = false;
    pressedKeyName.clear();
    pressedGamepadButton = -1;
    wheelNotches = 0;
    typedText.clear();
    // Ended touches stay listed for the frame that reports them and go here.
    std::erase_if(touches, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches) {
        // Began must not outlast its frame, or WasButtonPressed would report the same touch again.
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
}

namespace Input {

const InputState& Current() { return current; }
// Copies the state, so later changes to the caller's own show only after another Publish.
void Publish(const InputState& state) { current = state; }
// The player's bound key and gamepad button survive this.
void Reset() { current = InputState{}; }

namespace {
std::string boundKey;
int boundGamepadButton = -1;
}  // namespace

void SetBoundKey(std::string keyName) { boundKey = std::move(keyName); }
const std::string& BoundKey() { return boundKey; }
void SetBoundGamepadButton(int button) { boundGamepadButton = button; }
int BoundGamepadButton() { return boundGamepadButton; }

}  // namespace Input
