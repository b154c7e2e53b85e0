#include "screens/ConfettiRain.hpp"

#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "base/PlayerSettings.hpp"

// Places come from a fixed spread rather than the shared generator, which the race seeds.
void ConfettiRain::OnEnable() {
    const std::size_t count = Object().ChildCount();
    // Reduced motion: a third of the pieces, falling slower, without sway or tumble.
    const bool isCalm = PlayerSettings::IsReducedMotion();
    const float sway = isCalm ? 0.f : SWAY;
    const float tumble = isCalm ? 0.f : 14.f;
    const float seconds = isCalm ? FALL_SECONDS * CALM_SLOWER : FALL_SECONDS;
    for (std::size_t i = 0; i < count; ++i) {
        GameObject& piece = Object().Child(i);
        auto* rect = piece.GetComponent<RectTransform>();
        if (!rect) continue;
        const bool isShown = !isCalm || i % CALM_SHARE == 0;
        if (piece.ActiveSelf() != isShown) piece.SetActive(isShown);
        if (!isShown) continue;
        const float spread = static_cast<float>((i * 37) % 100) / 100.f;
        const float startX = (spread - 0.5f) * area.x;
        const float top = area.y * 0.5f + 40;
        const float fall = area.y + 80;
        const float phase = static_cast<float>(i) * 1.7f;
        rect->anchoredPosition = {startX, top};
        Ref<RectTransform> moved(*rect);
        Tweens::Float(piece, "ConfettiFall", 0, 1, seconds, Ease::QuadIn, [moved, startX, top, fall, phase, sway, tumble](float p) {
            RectTransform* r = moved.Get();
            if (!r) return;
            r->anchoredPosition = {startX + sway * std::sin(phase + p * 9), top - fall * p};
            // A flat tumble: the piece narrows and widens as it turns over.
            r->Object().GetTransform().localScale = {std::abs(std::cos(phase + p * tumble)), 1, 1};
        }).Delay(static_cast<float>(i) * STAGGER_SECONDS).Unscaled();
    }
}

void ConfettiRain::OnDisable() {
    for (std::size_t i = 0; i < Object().ChildCount(); ++i) Tweens::Cancel(Object().Child(i), "ConfettiFall");
}
