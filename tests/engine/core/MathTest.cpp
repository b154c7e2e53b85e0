#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Math.hpp"

// The shortcut must give fmod's very bits, the sign of a zero included: the physics wraps its
// angle with it every step and a race must play out the same as with the library call.
TEST(MathTest, FmodMatchesTheLibraryToTheBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    for (const float divisor : {Math::TWO_PI, 360.f, 1.f}) {
        const float below = std::nextafter(divisor, 0.f);
        const float above = std::nextafter(divisor, inf);
        for (const float value : {0.f, -0.f, tiny, -tiny, 1e-3f, -1e-3f, below, -below, divisor, -divisor, above, -above,
                                  1.5f * divisor, -1.5f * divisor, std::nextafter(2 * divisor, 0.f),
                                  -std::nextafter(2 * divisor, 0.f), 2 * divisor, -2 * divisor, 7.25f * divisor,
                                  -7.25f * divisor, 1e30f, -1e30f, inf, -inf}) {
            EXPECT_EQ(std::bit_cast<uint32_t>(Math::Fmod(value, divisor)),
                      std::bit_cast<uint32_t>(std::fmod(value, divisor)))
                << value << " mod " << divisor;
        }
        EXPECT_TRUE(std::isnan(Math::Fmod(nan, divisor)));
    }
}

TEST(MathTest, DeltaAngleDegreesIsTheShortestSignedTurn) {
    struct Case {
        float from, to, turn;
    };
    for (const Case& c : {Case{0, 90, 90}, Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180},
                          Case{180, 0, 180}, Case{-720, 45, 45}, Case{0, 1080 + 30, 30}, Case{340, -380, 0}}) {
        EXPECT_FLOAT_EQ(Math::DeltaAngleDegrees(c.from, c.to), c.turn) << c.from << " to " << c.to;
    }
}
