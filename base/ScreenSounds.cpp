/*
 * Keeps one function-local static event per cue, built on its first call, so raisers and
 * subscribers share the same object.
 */
#include "base/ScreenSounds.hpp"

Event<>& ScreenSounds::MenuClick() {
    static Event<> event;
    return event;
}

Event<>& ScreenSounds::PanelIn() {
    static Event<> event;
    return event;
}

Event<>& ScreenSounds::PanelOut() {
    static Event<> event;
    return event;
}

Event<>& ScreenSounds::MenuMusic() {
    static Event<> event;
    return event;
}
