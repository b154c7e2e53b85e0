/*
 * Swaps the back button's whole handler list out and back in through a saved copy.
 */
#include "base/BackKeyHold.hpp"

#include "base/AndroidBackButton.hpp"

void BackKeyHold::Take() {
    // A second Take would overwrite the saved list with the screen's own handlers.
    if (isHeld) return;
    AndroidBackButton* back = AndroidBackButton::Instance();
    if (!back) return;
    held = back->OnAndroidBackbutton;
    back->OnAndroidBackbutton.Clear();
    isHeld = true;
}

void BackKeyHold::Release() {
    if (!isHeld) return;
    isHeld = false;
    if (AndroidBackButton* back = AndroidBackButton::Instance()) back->OnAndroidBackbutton = held;
    held.Clear();
}

void BackKeyHold::Drop() {
    isHeld = false;
    held.Clear();
}
