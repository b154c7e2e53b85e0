#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class PauseMenu;

// The window lost the keyboard or was minimised: the race pauses (its pause menu opens) and the
// music halts until the window is back; on the map and in menus only the music halts.
class FocusPause : public Component {
public:
    // The race's pause menu; none outside the race.
    Ref<PauseMenu> pauseMenu;

    void Update() override;
    void OnDestroy() override;

    [[nodiscard]] bool IsMusicHeld() const { return isMusicHeld; }

private:
    void HoldMusic(bool isHeld);
    bool isMusicHeld = false;
};
