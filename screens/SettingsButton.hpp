#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/sequence/Sequence.hpp"

class PauseMenu;

// The map's settings button: opens the settings panel, and opens it again by itself in a screen
// made anew after a language switch, once the scene change has faded out.
class SettingsButton : public Component {
public:
    Ref<PauseMenu> panel;

    void Start() override;
    void Open();

private:
    Sequence ReopenAfterFade();
};
