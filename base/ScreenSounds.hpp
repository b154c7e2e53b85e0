#pragma once

#include "engine/core/Event.hpp"

// The sound cues the screens raise. The sound manager subscribes to them; with nobody subscribed
// (tests, a build without sound) they are silent.
class ScreenSounds {
public:
    [[nodiscard]] static Event<>& MenuClick();
    [[nodiscard]] static Event<>& PanelIn();
    [[nodiscard]] static Event<>& PanelOut();
    [[nodiscard]] static Event<>& MenuMusic();
};
