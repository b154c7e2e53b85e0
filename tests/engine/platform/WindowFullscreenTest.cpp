/*
 * Sends made-up key presses through SDL's event queue to a real window on the offscreen driver and
 * checks that F11 and Alt+Enter switch full screen without the game seeing those keys. One window
 * serves the whole table, so each row starts from the state the row before it left.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/InputState.hpp"
#include "support/OffscreenWindow.hpp"

namespace {

// The offscreen driver keeps the full-screen flag a window is given, so the real event path runs.
using WindowFullscreenTest = OffscreenWindowTest;

TEST_F(WindowFullscreenTest, F11AndAltEnterToggleOncePerPressAndNeverReachTheGame) {
    struct Press {
        const char* name;
        SDL_Keycode code;
        Uint16 modifiers;
        bool isRepeat;
        bool isFullscreenAfter;
        bool isEnterPressed;
    };
    // Read the full-screen column as a running state: F11 turns it on, the repeat leaves it, F11
    // turns it off, left Alt+Enter turns it on, and right Alt+Enter turns it off again. Enter
    // reaches the game only in the rows without Alt.
    const Press presses[] = {
        {"F11", SDLK_F11, KMOD_NONE, false, true, false},
        {"F11 held down", SDLK_F11, KMOD_NONE, true, true, false},
        {"F11 again", SDLK_F11, KMOD_NONE, false, false, false},
        {"left Alt+Enter", SDLK_RETURN, KMOD_LALT, false, true, false},
        {"Alt+Enter held down", SDLK_RETURN, KMOD_LALT, true, true, false},
        {"right Alt+Enter", SDLK_RETURN, KMOD_RALT, false, false, false},
        {"Enter alone", SDLK_RETURN, KMOD_NONE, false, false, true},
        {"Ctrl+Enter", SDLK_RETURN, KMOD_LCTRL, false, false, true},
    };
    ASSERT_FALSE(window->IsFullscreen());
    for (const Press& press : presses) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.repeat = press.isRepeat ? 1 : 0;
        event.key.keysym.sym = press.code;
        // The scancode is derived from the key code so that both name the same key, whichever of
        // them the window reads.
        event.key.keysym.scancode = SDL_GetScancodeFromKey(press.code);
        event.key.keysym.mod = press.modifiers;
        // SDL returns 1 only if the event was queued; 0 means an event filter dropped it, and the
        // row would then test nothing.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        InputState input;
        EXPECT_TRUE(window->PumpEvents(input)) << press.name;
        EXPECT_EQ(window->IsFullscreen(), press.isFullscreenAfter) << press.name;
        // A menu must not take the Enter of Alt+Enter as a click on its focused button.
        EXPECT_EQ(input.WasKeyPressed(Key::Enter), press.isEnterPressed) << press.name;
        EXPECT_FALSE(input.WasKeyPressed(Key::F11)) << press.name;
    }
}

}  // namespace
