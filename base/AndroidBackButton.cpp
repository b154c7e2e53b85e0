/*
 * Polls for the back press every frame and raises the event only when it has handlers.
 */
#include "base/AndroidBackButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/InputState.hpp"

void AndroidBackButton::Start() { GetWorld().DontDestroyOnLoad(Object()); }

void AndroidBackButton::Update() {
    if (Input::Current().WasBackPressed() && !OnAndroidBackbutton.IsEmpty()) OnAndroidBackbutton();
}
