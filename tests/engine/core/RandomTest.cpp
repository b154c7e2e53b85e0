/*
 * Pins down the seeded random generator: exact sequences for given seeds, saving and restoring of
 * state, and the bounds of integer and real draws. The static Random calls share one state, so
 * tests that rely on a sequence seed it first with InitState, while a RandomStream carries a state
 * of its own. Integer ranges leave out their high end and real ranges may reach both ends, so the
 * two kinds are checked by different rules.
 */
#include "engine/core/Random.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

// The expected numbers below come from a separate implementation of the same generator (splitmix64
// seeding, xoshiro128**, multiply-and-reject bounding), so they pin the algorithm, not just this code:
// a change here replays every seeded track differently.
TEST(RandomTest, ASeedGivesTheSameSequenceOnEveryMachine) {
    Random::InitState(42);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(Random::Range(0, 1000));
    EXPECT_EQ(draws, (std::vector<int>{413, 969, 3, 539, 650, 594, 684, 522}));

    // From -2 to 3 there are five possible results, -2 through 2, so 3 does not appear in the
    // list.
    Random::InitState(2021);
    draws.clear();
    for (int i = 0; i < 10; ++i) draws.push_back(Random::Range(-2, 3));
    EXPECT_EQ(draws, (std::vector<int>{0, 0, -2, 1, 2, -2, -1, 2, -1, 0}));

    Random::InitState(-7);
    // Value() is a whole number of steps divided by UNIT_STEPS, so the expected draws are written
    // as step counts and compared exactly, without a tolerance.
    constexpr float STEPS = static_cast<float>(Random::UNIT_STEPS);
    EXPECT_EQ(Random::Value(), 6605201.f / STEPS);
    EXPECT_EQ(Random::Value(), 5927754.f / STEPS);
    EXPECT_EQ(Random::Value(), 1993203.f / STEPS);
}

TEST(RandomTest, AStreamIsTheSameGeneratorAndDrawingFromItLeavesTheOthersAlone) {
    RandomStream own(42);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(own.Range(0, 1000));
    EXPECT_EQ(draws, (std::vector<int>{413, 969, 3, 539, 650, 594, 684, 522})) << "the shared generator's sequence";

    // Both states are captured before the 100 draws from own, which must change neither the shared
    // words nor those of the other stream.
    Random::InitState(5);
    const Random::Words shared = Random::State();
    RandomStream other(9);
    const RandomStream::Words otherBefore = other.State();
    for (int i = 0; i < 100; ++i) (void)own.Range(0.f, 1.f);
    EXPECT_EQ(Random::State(), shared);
    EXPECT_EQ(other.State(), otherBefore);
}

TEST(RandomTest, SeedingAgainRestartsTheSequence) {
    Random::InitState(7);
    // One real and one integer draw, so the restart has to reproduce both kinds in the same order.
    const float first = Random::Range(0.f, 100.f);
    const int second = Random::Range(0, 1'000'000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0.f, 100.f), first);
    EXPECT_EQ(Random::Range(0, 1'000'000), second);
}

TEST(RandomTest, ARestoredStateReplaysTheSameDraws) {
    Random::InitState(99);
    const Random::Words saved = Random::State();
    std::vector<int> before;
    for (int i = 0; i < 16; ++i) before.push_back(Random::Range(0, 100));
    // Puts the generator back to just before the 16 draws without going through the seed.
    Random::SetState(saved);
    std::vector<int> after;
    for (int i = 0; i < 16; ++i) after.push_back(Random::Range(0, 100));
    EXPECT_EQ(before, after);
}

TEST(RandomTest, AnAllZeroStateIsRefused) {
    Random::InitState(3);
    const Random::Words kept = Random::State();
    // With all words zero, a xoshiro generator would yield zero forever, so SetState must keep the
    // state it had.
    Random::SetState(Random::Words{});
    EXPECT_EQ(Random::State(), kept);
}

TEST(RandomTest, AnIntegerRangeYieldsItsLowEndWhenTheHighEndIsNotAbove) {
    struct Case {
        int a, b;
    };
    // Equal and reversed bounds both give the first argument: Range(5, 2) is 5, not 2.
    for (const Case& c : {Case{5, 5}, Case{5, 2}, Case{0, INT_MIN}, Case{INT_MAX, INT_MAX}, Case{-3, -10}}) {
        for (int i = 0; i < 20; ++i) ASSERT_EQ(Random::Range(c.a, c.b), c.a) << "Range(" << c.a << ", " << c.b << ")";
    }
}

TEST(RandomTest, AnIntegerRangeCoversEveryValueButTheHighEnd) {
    struct Case {
        int a, b;
    };
    Random::InitState(1);
    for (const Case& c : {Case{0, 1}, Case{0, 3}, Case{-5, -2}, Case{-2, 3}, Case{INT_MAX - 3, INT_MAX}}) {
        std::set<int> seen;
        // With at most five values to find, 2000 draws make it practically impossible to miss one,
        // and the fixed seed makes the outcome repeatable.
        for (int i = 0; i < 2000; ++i) {
            const int draw = Random::Range(c.a, c.b);
            ASSERT_GE(draw, c.a);
            ASSERT_LT(draw, c.b) << "Range(" << c.a << ", " << c.b << ") must never yield its high end";
            seen.insert(draw);
        }
        // For -5 to -2 the set must hold three values: -5, -4 and -3.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.b - c.a)) << "Range(" << c.a << ", " << c.b << ")";
    }
}

TEST(RandomTest, TheWidestIntegerRangeStaysInsideIt) {
    Random::InitState(5);
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        // The distance between these bounds is 4294967295, which overflows an int, so a plain
        // signed subtraction would break here.
        const int draw = Random::Range(INT_MIN, INT_MAX);
        ASSERT_NE(draw, INT_MAX);
        sawNegative |= draw < 0;
        sawPositive |= draw > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomTest, TheUnitMappingReachesBothEnds) {
    EXPECT_EQ(Random::UnitFromDraw(0), 0.f);
    EXPECT_EQ(Random::UnitFromDraw(Random::UNIT_STEPS), 1.f);
    EXPECT_EQ(Random::UnitFromDraw(Random::UNIT_STEPS / 2), 0.5f);
    // The last step before the top must not round up to 1.
    EXPECT_LT(Random::UnitFromDraw(Random::UNIT_STEPS - 1), 1.f);
}

TEST(RandomTest, TheRealRangeMappingGivesExactlyItsEndsAndStaysBetweenThem) {
    struct Case {
        float a, b;
    };
    // Besides ordinary ranges there are equal ends, reversed ends, a span of 4e38 that is too
    // large for a float, and ends that differ by about one part in a million.
    const Case cases[] = {{0.f, 1.f},   {-3.5f, 7.25f},   {10.f, 10.f},        {5.f, -5.f},
                          {0.1f, 0.3f}, {-1e38f, 3e38f}, {1e-7f, 1e-7f + 1e-13f}};
    for (const Case& c : cases) {
        EXPECT_EQ(Random::MapUnit(c.a, c.b, 0.f), c.a) << c.a << ".." << c.b;
        EXPECT_EQ(Random::MapUnit(c.a, c.b, 1.f), c.b) << c.a << ".." << c.b;
        // The case from 5 to -5 runs downwards, so the ends are sorted before the bounds are
        // checked.
        const float low = std::min(c.a, c.b), high = std::max(c.a, c.b);
        for (std::uint32_t draw : {1u, 3u, Random::UNIT_STEPS / 3, Random::UNIT_STEPS - 1}) {
            const float mapped = Random::MapUnit(c.a, c.b, Random::UnitFromDraw(draw));
            EXPECT_GE(mapped, low) << c.a << ".." << c.b << " at draw " << draw;
            EXPECT_LE(mapped, high) << c.a << ".." << c.b << " at draw " << draw;
        }
    }
}

TEST(RandomTest, RealDrawsStayInTheirRange) {
    Random::InitState(11);
    for (int i = 0; i < 5000; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.f);
        ASSERT_LE(value, 1.f);
        const float ranged = Random::Range(-2.f, 2.f);
        ASSERT_GE(ranged, -2.f);
        ASSERT_LE(ranged, 2.f);
    }
    EXPECT_EQ(Random::Range(4.f, 4.f), 4.f);
}
