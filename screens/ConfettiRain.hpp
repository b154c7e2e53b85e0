#pragma once

#include <cstddef>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

// Interface confetti: every child picture falls once from above the object's rectangle, turning
// its colour and swaying, each from its own place and after its own short wait.
class ConfettiRain : public Component {
public:
    static constexpr float FALL_SECONDS = 2.4f;
    static constexpr float STAGGER_SECONDS = 0.04f;
    static constexpr float SWAY = 40;
    // With reduced motion: one piece in this many falls, this many times slower.
    static constexpr std::size_t CALM_SHARE = 3;
    static constexpr float CALM_SLOWER = 1.5f;

    Vec2 area{900, 720};

    void OnEnable() override;
    void OnDisable() override;
};
