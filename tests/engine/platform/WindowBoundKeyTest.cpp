/*
 * Pushes made-up SDL key and controller button events through an offscreen window's event pump and
 * checks how InputState reports the key and the gamepad button set as bound. Each pump fills a new
 * InputState, while the fixture's held flag carries the bound state from one pump to the next. A
 * press therefore has to be pumped before its release. The bindings are set through Input, not
 * through the window, so they are undone after each test.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/InputState.hpp"
#include "support/OffscreenWindow.hpp"

namespace {

class WindowBoundKeyTest : public OffscreenWindowTest {
protected:
    void TearDown() override {
        Input::SetBoundKey("");
        Input::SetBoundGamepadButton(-1);
    }
    InputState Pump(Uint32 type, SDL_Keycode code) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = code;
        // Taken from the same keycode, so that sym and scancode agree on which key this is.
        event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
        EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        InputState input;
        // A new InputState knows nothing of earlier frames; seeding it lets the key-up be seen as
        // the release of a held key.
        input.heldKeys[static_cast<size_t>(Key::Bound)] = held;
        EXPECT_TRUE(window->PumpEvents(input));
        held = input.IsKeyHeld(Key::Bound);
        return input;
    }
    bool held = false;
};

// The key a player chose is the game's button as a key of its own, named as the platform names it;
// other keys are only named, for the choosing.
TEST_F(WindowBoundKeyTest, TheChosenKeyComesAsTheBoundKeyAndEveryPressedKeyIsNamed) {
    Input::SetBoundKey("W");
    const InputState down = Pump(SDL_KEYDOWN, SDLK_w);
    EXPECT_TRUE(down.WasKeyPressed(Key::Bound));
    EXPECT_TRUE(down.WasButtonPressed());
    EXPECT_EQ(down.pressedKeyName, "W");
    const InputState up = Pump(SDL_KEYUP, SDLK_w);
    EXPECT_TRUE(up.WasKeyReleased(Key::Bound));
    const InputState other = Pump(SDL_KEYDOWN, SDLK_q);
    EXPECT_FALSE(other.WasKeyPressed(Key::Bound));
    EXPECT_EQ(other.pressedKeyName, "Q");
    Input::SetBoundKey("");
    EXPECT_FALSE(Pump(SDL_KEYDOWN, SDLK_w).WasKeyPressed(Key::Bound)) << "none chosen, none bound";
}

// Any gamepad button may be the game's button too; every button pressed is reported by number.
TEST_F(WindowBoundKeyTest, TheChosenGamepadButtonIsHeldWhileItIsDown) {
    Input::SetBoundGamepadButton(SDL_CONTROLLER_BUTTON_Y);
    // Pump for controller buttons: the event goes straight into SDL's queue, with no pad plugged
    // in by this test.
    const auto pump = [&](Uint32 type, Uint8 button) {
        SDL_Event event{};
        event.type = type;
        event.cbutton.button = button;
        event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        InputState input;
        input.isGamepadBoundHeld = held;
        EXPECT_TRUE(window->PumpEvents(input));
        held = input.isGamepadBoundHeld;
        return input;
    };
    const InputState down = pump(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y);
    EXPECT_TRUE(down.wasGamepadBoundPressed);
    EXPECT_TRUE(down.IsButtonHeld());
    EXPECT_EQ(down.pressedGamepadButton, SDL_CONTROLLER_BUTTON_Y);
    EXPECT_FALSE(pump(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_Y).isGamepadBoundHeld);
    // X is not the bound button, so its number is reported but no bound press.
    const InputState other = pump(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X);
    EXPECT_FALSE(other.wasGamepadBoundPressed);
    EXPECT_EQ(other.pressedGamepadButton, SDL_CONTROLLER_BUTTON_X);
}

}  // namespace
