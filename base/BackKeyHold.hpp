#pragma once

#include "engine/core/Event.hpp"

// Takes the back button over for a screen in front of everything: while held, only the handlers
// added since answer the key; releasing puts back the list as it was when it was taken (the
// handlers added meanwhile go with the screen). Holds nest: each keeps what was there before it.
class BackKeyHold {
public:
    void Take();
    void Release();
    // The scene is going: the held handlers belong to it, so nothing is put back.
    void Drop();
    [[nodiscard]] bool IsHeld() const { return isHeld; }

private:
    Event<> held;
    bool isHeld = false;
};
