#include "engine/core/Wiring.hpp"

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "support/WorldFixture.hpp"

namespace {

class Hud : public Component {};

using WiringTest = WorldTest;

#ifdef NDEBUG
// Release builds go on without it, saying so once however often the reference is asked for.
TEST_F(WiringTest, AMissingReferenceIsLoggedOnceByOwnerAndFieldInRelease) {
    Wiring::ResetReportsForTests();
    Log::ClearRecent();
    const Ref<Hud> forgotten;
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Wiring::Required(forgotten, "Race", "ui"), nullptr);
    EXPECT_EQ(Wiring::Required(forgotten, "Race", "levelCreator"), nullptr);
    int uiReports = 0;
    int creatorReports = 0;
    for (const std::string& line : Log::RecentLines()) {
        uiReports += line.find("Race has no 'ui'") != std::string::npos;
        creatorReports += line.find("Race has no 'levelCreator'") != std::string::npos;
    }
    EXPECT_EQ(uiReports, 1);
    EXPECT_EQ(creatorReports, 1);
}
#else
// Debug builds stop at the scene's mistake.
TEST_F(WiringTest, AMissingReferenceAssertsInDebug) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Ref<Hud> forgotten;
    EXPECT_DEATH(static_cast<void>(Wiring::Required(forgotten, "Race", "ui")), "the scene must wire");
}
#endif

}  // namespace
