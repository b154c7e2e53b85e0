#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/InputState.hpp"
#include "support/OffscreenWindow.hpp"

namespace {

// Gamepads plugged in and pulled out while the window runs, through SDL's virtual joysticks: the
// same device events a real pad sends.
class WindowGamepadTest : public OffscreenWindowTest {
protected:
    void SetUp() override {
        OffscreenWindowTest::SetUp();
        // An offscreen window never has the focus, and SDL drops pad input while no window has it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        window->EnableGamepads();
        ASSERT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    }
    void TearDown() override {
        while (!plugged.empty()) Unplug(plugged.back());
    }

    // The pad's own joystick, for setting its buttons.
    SDL_Joystick* Plug() {
        const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                     SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(device, 0) << SDL_GetError();
        SDL_Joystick* joystick = SDL_JoystickOpen(device);
        EXPECT_NE(joystick, nullptr) << SDL_GetError();
        plugged.push_back(joystick);
        return joystick;
    }
    void Unplug(SDL_Joystick* joystick) {
        const SDL_JoystickID instance = SDL_JoystickInstanceID(joystick);
        std::erase(plugged, joystick);
        SDL_JoystickClose(joystick);
        for (int device = 0; device < SDL_NumJoysticks(); ++device) {
            if (SDL_JoystickGetDeviceInstanceID(device) == instance) SDL_JoystickDetachVirtual(device);
        }
    }
    static void SetA(SDL_Joystick* joystick, bool isDown) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, isDown ? 1 : 0), 0) << SDL_GetError();
    }
    // The events of a frame or two: a virtual pad's state is read when events are pumped.
    void Pump() {
        for (int frame = 0; frame < 2; ++frame) {
            input.BeginNextFrame();
            ASSERT_TRUE(window->PumpEvents(input));
        }
    }
    bool WasAPressedThisPump() {
        input.BeginNextFrame();
        EXPECT_TRUE(window->PumpEvents(input));
        return input.wasGamepadAPressed;
    }

    InputState input;
    std::vector<SDL_Joystick*> plugged;
};

TEST_F(WindowGamepadTest, APadPluggedInAfterStartWorksAndAPadPulledOutLetsGoOfItsButton) {
    SDL_Joystick* first = Plug();
    Pump();
    ASSERT_EQ(window->GamepadCount(), 1);
    SetA(first, true);
    EXPECT_TRUE(WasAPressedThisPump());
    EXPECT_TRUE(input.isGamepadAHeld);

    Unplug(first);
    Pump();
    EXPECT_EQ(window->GamepadCount(), 0);
    EXPECT_FALSE(input.isGamepadAHeld) << "a pad pulled out with A down must not hold the throttle open";

    SDL_Joystick* again = Plug();
    Pump();
    ASSERT_EQ(window->GamepadCount(), 1) << "a pad plugged back in is opened again";
    SetA(again, true);
    EXPECT_TRUE(WasAPressedThisPump());
}

TEST_F(WindowGamepadTest, WithTwoPadsPullingOneOutKeepsTheOtherAndItsHeldButton) {
    SDL_Joystick* first = Plug();
    SDL_Joystick* second = Plug();
    Pump();
    ASSERT_EQ(window->GamepadCount(), 2);
    SetA(second, true);
    Pump();
    Unplug(first);
    Pump();
    EXPECT_EQ(window->GamepadCount(), 1);
    EXPECT_TRUE(input.isGamepadAHeld) << "the pad still there holds A";
    SetA(second, false);
    Pump();
    EXPECT_FALSE(input.isGamepadAHeld);
}

}  // namespace
