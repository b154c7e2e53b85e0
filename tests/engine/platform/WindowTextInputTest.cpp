#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/InputState.hpp"
#include "support/OffscreenWindow.hpp"

namespace {

class WindowTextInputTest : public OffscreenWindowTest {};

void PushBackspace(Uint32 type, Uint8 repeat) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.sym = SDLK_BACKSPACE;
    event.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void PushText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
    EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

}  // namespace

// One frame's events: "ab", a Backspace press, its key repeat, its release, "c", a second press.
// Each press and each repeat deletes, in its place among the letters.
TEST_F(WindowTextInputTest, EveryBackspacePressAndRepeatIsTypedInOrder) {
    PushText("ab");
    PushBackspace(SDL_KEYDOWN, 0);
    PushBackspace(SDL_KEYDOWN, 1);
    PushBackspace(SDL_KEYUP, 0);
    PushText("c");
    PushBackspace(SDL_KEYDOWN, 0);
    InputState input;
    ASSERT_TRUE(window->PumpEvents(input));
    EXPECT_EQ(input.typedText, "ab\b\bc\b");
    EXPECT_TRUE(input.WasKeyPressed(Key::Backspace));
}
