/*
 * Checks how input ages from one frame to the next, and which inputs count as the back action or
 * as the one button. The tests fill an InputState by hand, through its key calls or directly
 * through its fields. BeginNextFrame then drops what belonged to the past frame and keeps what is
 * still held.
 */
#include <gtest/gtest.h>

#include "engine/input/InputState.hpp"

TEST(InputStateTest, ThisFramesPressesLastOneFrameWhileHeldKeysStay) {
    InputState input;
    input.PressKey(Key::Space);
    // Pressing a key that is already down must not stack up: the single release further down is
    // enough to let go of the button.
    input.PressKey(Key::Space);
    EXPECT_TRUE(input.WasKeyPressed(Key::Space));
    EXPECT_TRUE(input.IsButtonHeld());
    EXPECT_TRUE(input.WasButtonPressed());
    input.typedText = "a";
    input.BeginNextFrame();
    EXPECT_FALSE(input.WasKeyPressed(Key::Space)) << "a held key is pressed only in its first frame";
    EXPECT_TRUE(input.IsKeyHeld(Key::Space));
    EXPECT_TRUE(input.typedText.empty());
    input.ReleaseKey(Key::Space);
    EXPECT_TRUE(input.WasKeyReleased(Key::Space));
    EXPECT_FALSE(input.IsButtonHeld());
}

TEST(InputStateTest, TheBackButtonIsEscapeOrGamepadBAndTheOneButtonHasManyKeys) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*apply)(InputState&);
        bool isBack;
        bool isButton;
    };
    const Case cases[] = {
        {"Escape", [](InputState& s) { s.PressKey(Key::Escape); }, true, false},
        {"gamepad B", [](InputState& s) { s.wasGamepadBPressed = true; }, true, false},
        {"Up", [](InputState& s) { s.PressKey(Key::Up); }, false, true},
        {"gamepad A", [](InputState& s) { s.wasGamepadAPressed = s.isGamepadAHeld = true; }, false, true},
        {"a new touch",
         [](InputState& s) {
             s.touches.push_back(Touch{1, TouchPhase::Began, {}, {}});
         },
         false, true},
        {"D", [](InputState& s) { s.PressKey(Key::D); }, false, false},
    };
    for (const Case& c : cases) {
        // A new state for each case, so that no press leaks into the next row.
        InputState input;
        c.apply(input);
        EXPECT_EQ(input.WasBackPressed(), c.isBack) << c.name;
        EXPECT_EQ(input.WasButtonPressed(), c.isButton) << c.name;
    }
}

TEST(InputStateTest, TouchesBecomeStationaryAndEndedOnesLeave) {
    InputState input;
    input.touches.push_back(Touch{7, TouchPhase::Began, {10, 10}, {}});
    input.touches.push_back(Touch{8, TouchPhase::Ended, {20, 20}, {}});
    input.BeginNextFrame();
    // Stops the test here if the list is empty, since the lines below index its first element.
    ASSERT_EQ(input.touches.size(), 1u);
    EXPECT_EQ(input.touches[0].fingerId, 7);
    EXPECT_EQ(input.touches[0].phase, TouchPhase::Stationary);
    EXPECT_TRUE(input.IsButtonHeld()) << "a finger still down holds the button";
}
