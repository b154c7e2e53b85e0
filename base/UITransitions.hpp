#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <functional>

// Fades and scales a panel, image or button in and out, on unscaled time so it plays while the
// game is paused. It works on the object's own image and canvas group, either of which may be
// missing. The fade ends on the colour the image had the first time; the scale-in ends on the
// scale the object had the first time.
class UITransitions : public Component {
public:
    static constexpr float FADE_SECONDS = 0.6f;
    static constexpr float SCALE_IN_SECONDS = 0.5f;
    static constexpr float SCALE_OUT_SECONDS = 0.35f;
    // The swing past full size of the scale curves.
    static constexpr float SCALE_OVERSHOOT = 0.45f;

    bool fadeOnEnable = true;
    bool scaleOnEnable = false;
    // (0, 0, 0, 0): not taken yet.
    Color initialColor = Color::Clear();
    // (0, 0, 0): not taken yet.
    Vec3 initialScale{0, 0, 0};

    void OnEnable() override;

    void FadeIn(std::function<void()> onComplete = {});
    void FadeOut(std::function<void()> onComplete = {});
    void ScaleIn(std::function<void()> onComplete = {});
    void ScaleOut(std::function<void()> onComplete = {});

    // The back ease-out with overshoot `s`: 0 at p = 0, 1 at p = 1, a little over 1 between.
    [[nodiscard]] static float BackOut(float p, float s);

private:
    void ApplyColour(Color color) const;
    void Fade(Color from, Color to, std::function<void()> onComplete);
    void Scale(float fromP, float toP, float seconds, Vec3 baseScale, std::function<void()> onComplete);
};
