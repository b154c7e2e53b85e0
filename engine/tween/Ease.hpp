#pragma once

#include <cstdint>

// Easing curves by family and direction: "In" starts slow, "Out" ends slow, "InOut" does both,
// the in-curve squeezed into the first half and mirrored into the second.
enum class Ease : uint8_t {
    Linear,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    QuartIn, QuartOut, QuartInOut,
    QuintIn, QuintOut, QuintInOut,
    SineIn, SineOut, SineInOut,
    CircIn, CircOut, CircInOut,
    ExpoIn, ExpoOut, ExpoInOut,
    BackIn, BackOut, BackInOut,
};

// A curve and, for the back curves, how far they swing past their ends. Made from a bare `Ease`
// wherever one is expected.
struct Easing {
    // Gives the back curves a 10% swing.
    static constexpr float DEFAULT_OVERSHOOT = 1.70158f;

    Ease kind = Ease::Linear;
    float overshoot = DEFAULT_OVERSHOOT;

    constexpr Easing() = default;
    constexpr Easing(Ease curve, float backOvershoot = DEFAULT_OVERSHOOT) : kind(curve), overshoot(backOvershoot) {}
    constexpr bool operator==(const Easing&) const = default;
};

// The eased value of progress `p`, clamped to [0, 1] first (NaN counts as 0). Every curve gives
// exactly 0 at 0 and exactly 1 at 1; back curves leave [0, 1] in between.
[[nodiscard]] float Evaluate(Easing easing, float p);
