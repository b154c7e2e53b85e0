#include <gtest/gtest.h>

#include "data/BikeTuning.hpp"
#include "engine/core/Math.hpp"
#include "race/CleanLanding.hpp"
#include "support/TestBikes.hpp"

namespace {

struct LandingCase {
    float degreesOff;
    bool isClean;
};

}  // namespace

// Under 20 degrees off the ground's slope (the authored limit), either way, is clean; 20 itself is not.
TEST(CleanLandingTest, ALandingIsCleanUnderTwentyDegreesOffEitherWay) {
    BikeTuning tuning;
    tuning.cleanLandingDegrees = 20;
    const LandingCase cases[] = {{0, true},     {5, true},     {-15, true},  {19.9f, true}, {-19.9f, true},
                                 {20, false},   {-20, false},  {20.1f, false}, {45, false},  {-170, false}};
    for (const LandingCase& c : cases) {
        EXPECT_EQ(CleanLanding::IsClean(Math::ToRadians(c.degreesOff), tuning), c.isClean) << c.degreesOff << " degrees off";
    }
}

// The limit is the tuning's, not a fixed 20: the authored table's own value (20) and others in the
// range a table may hold (1 to 90), each clean just under it and not at it.
TEST(CleanLandingTest, TheEdgeIsTheConfiguredLimit) {
    const BikeTuning authored = AuthoredTuning();
    ASSERT_FLOAT_EQ(authored.cleanLandingDegrees, 20) << "the rows below are worked out for the authored 20";
    struct EdgeCase {
        float limitDegrees;
        float degreesOff;
        bool isClean;
    };
    const EdgeCase cases[] = {{20, 19.9f, true}, {20, -19.9f, true}, {20, 20, false}, {20, -20, false},
                              {30, 20, true},    {30, 29.9f, true},  {30, 30, false}, {1, 0.9f, true},
                              {1, 1, false},     {1, -1, false},     {90, 89.9f, true}, {90, 90, false}};
    for (const EdgeCase& c : cases) {
        BikeTuning tuning = authored;
        tuning.cleanLandingDegrees = c.limitDegrees;
        EXPECT_EQ(CleanLanding::IsClean(Math::ToRadians(c.degreesOff), tuning), c.isClean)
            << c.degreesOff << " degrees off against a limit of " << c.limitDegrees;
    }
}
