/*
 * Turns linear progress into eased progress with one closed formula per curve. Evaluate settles
 * progress at or beyond the ends first, so the formulas only see values strictly between 0 and 1;
 * the polynomial, circular, exponential and back in-out curves then pick a formula by half.
 * Nothing is stored between calls, so equal arguments give equal results.
 */
#include "engine/tween/Ease.hpp"

#include <cmath>

#include "engine/core/Math.hpp"

namespace {

// The back in-out curve swings as far as the in and out curves do only with a larger constant.
constexpr float BACK_IN_OUT_OVERSHOOT_FACTOR = 1.525f;

// Gives 1 at p = 1 whatever s is, and dips below 0 while p < s / (s + 1): up to about 0.63 for s =
// 1.70158.
float BackIn(float p, float s) { return p * p * ((s + 1) * p - s); }

}  // namespace

float Evaluate(Easing easing, float p) {
    // The ends are pinned here so that float rounding in the formulas never misses them.
    if (!(p > 0)) return 0;
    if (p >= 1) return 1;
    // q runs from -1 to 0: the out-curves are written in it.
    const float q = p - 1;
    const bool isFirstHalf = p < 0.5f;
    switch (easing.kind) {
        case Ease::Linear: return p;
        case Ease::QuadIn: return p * p;
        case Ease::QuadOut: return p * (2 - p);
        // The second half is the first turned about (0.5, 0.5): 0.25 gives 0.125, and 0.75 (q =
        // -0.25) gives 0.875.
        case Ease::QuadInOut: return isFirstHalf ? 2 * p * p : 1 - 2 * q * q;
        case Ease::CubicIn: return p * p * p;
        // An odd power keeps q's minus sign, so it is added; even powers, as in QuartOut, are
        // subtracted.
        case Ease::CubicOut: return q * q * q + 1;
        case Ease::CubicInOut: return isFirstHalf ? 4 * p * p * p : 1 + 4 * q * q * q;
        case Ease::QuartIn: return p * p * p * p;
        case Ease::QuartOut: return 1 - q * q * q * q;
        case Ease::QuartInOut: return isFirstHalf ? 8 * p * p * p * p : 1 - 8 * q * q * q * q;
        case Ease::QuintIn: return p * p * p * p * p;
        case Ease::QuintOut: return 1 + q * q * q * q * q;
        case Ease::QuintInOut: return isFirstHalf ? 16 * p * p * p * p * p : 1 + 16 * q * q * q * q * q;
        case Ease::SineIn: return 1 - std::cos(p * Math::PI / 2);
        case Ease::SineOut: return std::sin(p * Math::PI / 2);
        case Ease::SineInOut: return (1 - std::cos(p * Math::PI)) / 2;
        case Ease::CircIn: return 1 - std::sqrt(1 - p * p);
        case Ease::CircOut: return std::sqrt((2 - p) * p);
        case Ease::CircInOut:
            return isFirstHalf ? (1 - std::sqrt(1 - 4 * p * p)) / 2 : (1 + std::sqrt(1 - 4 * q * q)) / 2;
        // Starts from 2^-10, about 0.001, not 0: only the check at the top makes the start exact.
        case Ease::ExpoIn: return std::exp2(10 * p - 10);
        case Ease::ExpoOut: return 1 - std::exp2(-10 * p);
        case Ease::ExpoInOut: return isFirstHalf ? std::exp2(20 * p - 10) / 2 : (2 - std::exp2(10 - 20 * p)) / 2;
        case Ease::BackIn: return BackIn(p, easing.overshoot);
        case Ease::BackOut: {
            const float s = easing.overshoot;
            // BackIn mirrored, 1 - BackIn(-q, s), multiplied out.
            return q * q * ((s + 1) * q + s) + 1;
        }
        case Ease::BackInOut: {
            const float s = easing.overshoot * BACK_IN_OUT_OVERSHOOT_FACTOR;
            return isFirstHalf ? BackIn(2 * p, s) / 2 : 1 - BackIn(-2 * q, s) / 2;
        }
    }
    return p;
}
