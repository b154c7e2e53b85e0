#pragma once

#include "engine/core/Component.hpp"

// "LevelSelect" until the championship map is built: the back button and the on-screen back
// button both return to "MainMenu".
class LevelSelectPlaceholder : public Component {
public:
    void Start() override;
    void OnDestroy() override;
    void BackToMenu();
};
