#pragma once

#include "engine/core/Component.hpp"

// The tap-to-play hint: slides once across the screen when first activated, then hides itself.
class PlayText : public Component {
public:
    static constexpr float SLIDE_SECONDS = 5;
    static constexpr float SLIDE_REACH = 600;

    void OnEnable() override;
    [[nodiscard]] bool HasPlayed() const { return hasPlayed; }

private:
    bool hasPlayed = false;
};
