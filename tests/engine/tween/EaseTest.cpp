/*
 * Tests the easing curves from three sides: against formulas computed in double precision, at and
 * beyond the ends of the progress range, and through the symmetries that tie the in, out and
 * in-out forms together. Interior points come from one shared sampler, where a small tolerance
 * applies. The ends have their own test because results there must match exactly.
 */
#include "engine/tween/Ease.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double S = Easing::DEFAULT_OVERSHOOT;

// Progress values strictly inside (0, 1), where the formulas themselves apply.
template <class Check>
void ForInnerProgress(Check check) {
    // Dividing an integer counter gives 0.01 to 0.99 without the drift of repeated float addition,
    // and never reaches 0 or 1.
    for (int i = 1; i < 100; ++i) check(static_cast<float>(i) / 100.f);
}

TEST(EaseTest, CurvesMatchTheirFormulas) {
    struct Case {
        const char* name;
        Easing ease;
        double (*formula)(double p);
    };
    const Case cases[] = {
        {"linear", Ease::Linear, [](double p) { return p; }},
        {"quadratic in", Ease::QuadIn, [](double p) { return p * p; }},
        {"quadratic out", Ease::QuadOut, [](double p) { return p * (2 - p); }},
        {"cubic in", Ease::CubicIn, [](double p) { return p * p * p; }},
        {"quartic out", Ease::QuartOut, [](double p) { return 1 - std::pow(p - 1, 4); }},
        {"quintic out", Ease::QuintOut, [](double p) { return 1 + std::pow(p - 1, 5); }},
        {"sine out", Ease::SineOut, [](double p) { return std::sin(p * PI / 2); }},
        {"circular in", Ease::CircIn, [](double p) { return 1 - std::sqrt(1 - p * p); }},
        {"circular out", Ease::CircOut, [](double p) { return std::sqrt((2 - p) * p); }},
        {"exponential in", Ease::ExpoIn, [](double p) { return std::pow(2, 10 * p - 10); }},
        {"exponential out", Ease::ExpoOut, [](double p) { return 1 - std::pow(2, -10 * p); }},
        {"back out", Ease::BackOut,
         [](double p) {
             // At p = 0, q is -1 and the result is (-(S + 1) + S) + 1 = 0; at p = 1, q is 0 and
             // the result is 1.
             const double q = p - 1;
             return q * q * ((S + 1) * q + S) + 1;
         }},
        {"back out, overshoot 0.45", Easing(Ease::BackOut, 0.45f),
         [](double p) {
             // The overshoot is a local here because a lambda with captures would not convert to
             // the function pointer in Case.
             const double q = p - 1, s = 0.45;
             return q * q * ((s + 1) * q + s) + 1;
         }},
        {"back in", Ease::BackIn, [](double p) { return p * p * ((S + 1) * p - S); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForInnerProgress([&](float p) { EXPECT_NEAR(Evaluate(c.ease, p), c.formula(p), 2e-6) << "at p = " << p; });
    }
}

TEST(EaseTest, EveryCurveIsExactlyZeroAtZeroAndOneAtOneAndClampsProgress) {
    // The loop relies on Linear being the first enumerator, BackInOut the last, and the values
    // between them having no gaps.
    for (int kind = static_cast<int>(Ease::Linear); kind <= static_cast<int>(Ease::BackInOut); ++kind) {
        const Easing ease = static_cast<Ease>(kind);
        SCOPED_TRACE(kind);
        // Equality is exact on purpose: the exponential in formula alone would give 2^-10, about
        // 0.001, at zero.
        EXPECT_EQ(Evaluate(ease, 0), 0.f);
        EXPECT_EQ(Evaluate(ease, 1), 1.f);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.f);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.f);
        EXPECT_EQ(Evaluate(ease, std::numeric_limits<float>::quiet_NaN()), 0.f);
    }
}

TEST(EaseTest, OutAndInOutCurvesMirrorTheirInCurve) {
    struct Family {
        const char* name;
        Ease in, out, inOut;
        // The back in-out curve uses a larger overshoot so that it swings as far as the others.
        float inOutOvershoot = Easing::DEFAULT_OVERSHOOT;
    };
    const Family families[] = {
        {"quadratic", Ease::QuadIn, Ease::QuadOut, Ease::QuadInOut},
        {"cubic", Ease::CubicIn, Ease::CubicOut, Ease::CubicInOut},
        {"quartic", Ease::QuartIn, Ease::QuartOut, Ease::QuartInOut},
        {"quintic", Ease::QuintIn, Ease::QuintOut, Ease::QuintInOut},
        {"sine", Ease::SineIn, Ease::SineOut, Ease::SineInOut},
        {"circular", Ease::CircIn, Ease::CircOut, Ease::CircInOut},
        {"exponential", Ease::ExpoIn, Ease::ExpoOut, Ease::ExpoInOut},
        {"back", Ease::BackIn, Ease::BackOut, Ease::BackInOut, Easing::DEFAULT_OVERSHOOT * 1.525f},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(f.name);
        const Easing halfIn(f.in, f.inOutOvershoot);
        EXPECT_FLOAT_EQ(Evaluate(f.inOut, 0.5f), 0.5f);
        ForInnerProgress([&](float p) {
            EXPECT_NEAR(Evaluate(f.out, p), 1 - Evaluate(f.in, 1 - p), 1e-6) << "at p = " << p;
            EXPECT_NEAR(Evaluate(f.inOut, p), 1 - Evaluate(f.inOut, 1 - p), 1e-6) << "at p = " << p;
            if (p < 0.5f) {
                // The first half is the in curve at double speed and half height: for quadratic at
                // p = 0.25, 0.5 * 0.5 / 2 = 0.125. The symmetry check above covers the second
                // half.
                EXPECT_NEAR(Evaluate(f.inOut, p), Evaluate(halfIn, 2 * p) / 2, 1e-6) << "at p = " << p;
            }
        });
    }
}

TEST(EaseTest, BackOutWithSmallOvershootPeaksJustAboveOneNearFourFifths) {
    const Easing ease(Ease::BackOut, 0.45f);
    float peak = 0, peakAt = 0;
    for (int i = 0; i <= 1000; ++i) {
        const float p = static_cast<float>(i) / 1000.f;
        if (const float v = Evaluate(ease, p); v > peak) {
            peak = v;
            peakAt = p;
        }
    }
    // With s = 0.45 the slope is zero at q = -2s / (3(s + 1)), about -0.207, so the peak lies at p
    // = 0.793 with a value near 1.0064.
    EXPECT_NEAR(peak, 1.006f, 0.0005f);
    EXPECT_NEAR(peakAt, 0.79f, 0.01f);
}

}  // namespace
