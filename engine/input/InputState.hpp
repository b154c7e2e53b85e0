#pragma once

#include "engine/core/Math.hpp"

#include <cstdint>
#include <string>
#include <vector>

// The keys the game reads. Escape stands for the device back button.
// Bound is the one key the player chose for the game's button (Input::SetBoundKey).
enum class Key : uint8_t { Escape, D, Space, Up, Enter, Backspace, Left, Right, Down, F11, Bound, Count };

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int64_t fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    // Window pixels, origin at the top-left, y down.
    Vec2 position{};
    Vec2 deltaPosition{};
};

// Everything the player did, as seen at the start of one frame. Positions are window pixels of the
// drawable (already scaled for high-DPI), origin top-left, y down.
struct InputState {
    std::vector<Touch> touches;
    Vec2 mousePosition{};
    bool isMouseHeld = false;
    bool wasMousePressed = false;
    bool wasMouseReleased = false;
    // Indexed by Key.
    std::vector<bool> heldKeys = std::vector<bool>(static_cast<size_t>(Key::Count), false);
    std::vector<bool> pressedKeys = std::vector<bool>(static_cast<size_t>(Key::Count), false);
    std::vector<bool> releasedKeys = std::vector<bool>(static_cast<size_t>(Key::Count), false);
    bool isGamepadAHeld = false;
    bool wasGamepadAPressed = false;
    bool wasGamepadBPressed = false;
    // The gamepad button the player chose for the game's button (Input::SetBoundGamepadButton).
    bool isGamepadBoundHeld = false;
    bool wasGamepadBoundPressed = false;
    // For choosing a key or button: the name of a key that went down this frame (as the platform
    // names it, "W", "Left Shift"), and the number of a gamepad button that did (-1: none).
    std::string pressedKeyName;
    int pressedGamepadButton = -1;
    // Mouse wheel notches turned this frame, positive away from the player (scrolling up).
    float wheelNotches = 0;
    // UTF-8 text typed this frame, for text fields, in the order it was typed; every Backspace
    // press and key repeat is a BACKSPACE in it, so deletes are neither merged nor reordered.
    std::string typedText;
    static constexpr char BACKSPACE = '\b';
    // False while the window is minimised or another window has the keyboard; kept across frames.
    bool isWindowFocused = true;

    [[nodiscard]] bool IsKeyHeld(Key key) const { return heldKeys[static_cast<size_t>(key)]; }
    [[nodiscard]] bool WasKeyPressed(Key key) const { return pressedKeys[static_cast<size_t>(key)]; }
    [[nodiscard]] bool WasKeyReleased(Key key) const { return releasedKeys[static_cast<size_t>(key)]; }

    // The device back button: Escape, or B on a gamepad.
    [[nodiscard]] bool WasBackPressed() const { return WasKeyPressed(Key::Escape) || wasGamepadBPressed; }
    // Confirms the popup in front: Enter, Space (the game's button on a keyboard) or A on a gamepad.
    [[nodiscard]] bool WasSubmitPressed() const {
        return WasKeyPressed(Key::Enter) || WasKeyPressed(Key::Space) || wasGamepadAPressed;
    }
    // The game's one button, held: Space, Up, gamepad A, or a touch / the mouse on the screen.
    [[nodiscard]] bool IsButtonHeld() const;
    [[nodiscard]] bool WasButtonPressed() const;

    // For tests and the loops: one key went down in this frame and is held.
    void PressKey(Key key);
    void ReleaseKey(Key key);
    // Clears the "this frame" flags and typed text and advances touch phases, keeping what is held.
    void BeginNextFrame();
};

// The snapshot of the running frame, readable by every component. The window loop publishes it at
// the start of each frame; headless runs and tests publish their own.
namespace Input {

[[nodiscard]] const InputState& Current();
void Publish(const InputState& state);
void Reset();

// The player's own key and gamepad button for the game's button, besides the fixed ones: a key
// by its platform name (empty: none) and a button by number (-1: none). The window reports them
// as Key::Bound and isGamepadBoundHeld.
void SetBoundKey(std::string keyName);
[[nodiscard]] const std::string& BoundKey();
void SetBoundGamepadButton(int button);
[[nodiscard]] int BoundGamepadButton();

}  // namespace Input
