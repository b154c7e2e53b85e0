#include <gtest/gtest.h>

#include "data/BikeTuning.hpp"
#include "engine/core/Math.hpp"
#include "race/CleanLanding.hpp"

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
