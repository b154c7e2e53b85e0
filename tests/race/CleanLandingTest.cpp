#include <gtest/gtest.h>

#include "engine/core/Math.hpp"
#include "race/CleanLanding.hpp"

namespace {

struct LandingCase {
    float degreesOff;
    bool isClean;
};

}  // namespace

// Under 20 degrees off the ground's slope, either way, is clean; 20 itself is not.
TEST(CleanLandingTest, ALandingIsCleanUnderTwentyDegreesOffEitherWay) {
    const LandingCase cases[] = {{0, true},     {5, true},     {-15, true},  {19.9f, true}, {-19.9f, true},
                                 {20, false},   {-20, false},  {20.1f, false}, {45, false},  {-170, false}};
    for (const LandingCase& c : cases) {
        EXPECT_EQ(CleanLanding::IsClean(Math::ToRadians(c.degreesOff)), c.isClean) << c.degreesOff << " degrees off";
    }
}
