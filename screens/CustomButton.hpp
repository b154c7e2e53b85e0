#pragma once

#include "engine/core/Math.hpp"
#include "engine/ui/Button.hpp"

#include <string>

// The game's button: shrinks a little while pressed and plays the menu click when clicked (even
// when it is not interactable, so a locked button still answers the finger).
class CustomButton : public Button {
public:
    static constexpr float PRESS_SECONDS = 0.1f;

    float scaleAmount = 0.95f;
    // (0, 0, 0): not taken yet.
    Vec3 initialScale{0, 0, 0};

    CustomButton();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

    [[nodiscard]] std::string PressTweenName() const { return "clickIn" + std::to_string(buttonNumber); }
    [[nodiscard]] std::string ReleaseTweenName() const { return "clickOut" + std::to_string(buttonNumber); }

private:
    void CaptureScale();
    void TweenScale(const std::string& name, Vec3 from, Vec3 to);
    int buttonNumber;
};
