#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class CustomButton;
class GameObject;

// The one-time pointer to the garage: a copy of the garage button sits above the tutorial's
// dimming, with an arrow at it. Pressing the copy presses the real button and closes the tutorial.
class ShopTutorial : public Component {
public:
    static constexpr float CLOSE_SECONDS = 0.2f;
    static constexpr float ARROW_BOB = 14;
    static constexpr float ARROW_SPEED = 6;

    Ref<CustomButton> actualButton;
    Ref<CustomButton> buttonCopy;
    Ref<GameObject> arrow;
    // Where the arrow rests between its nudges towards the button.
    Vec2 arrowRest{};

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Close();

private:
    void PressActualButton();
    float arrowSeconds = 0;
    bool isClosing = false;
};
