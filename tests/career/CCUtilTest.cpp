/*
 * Checks the conversion between upgrade levels and engine classes in both directions, where class
 * = 50 x (level + 1), and the refusal of malformed text.
 */
#include "career/CCUtil.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

TEST(CCUtilTest, ALevelIsWrittenAsItsClassWithCCRightAfterTheNumber) {
    const struct {
        int level;
        const char* text;
        int cc;
    } cases[] = {{0, "50CC", 50}, {1, "100CC", 100}, {14, "750CC", 750}};
    for (const auto& c : cases) {
        EXPECT_EQ(CCUtil::ConvertUpgradeLevelToCC(c.level), c.text) << "level " << c.level;
        EXPECT_EQ(CCUtil::ConvertUpgradeLevelToCCInt(c.level), c.cc) << "level " << c.level;
    }
}

TEST(CCUtilTest, AClassTextConvertsBackWithIntegerDivision) {
    // The level is the number / 50 - 1, so 75 gives 1 - 1 = 0. Outer blanks and a missing space
    // before CC are accepted.
    const struct {
        const char* text;
        int level;
    } cases[] = {{"50 CC", 0}, {"100 CC", 1}, {"75 CC", 0}, {"150CC", 2}, {"  200 CC  ", 3}, {"750 CC", 14}};
    for (const auto& c : cases) EXPECT_EQ(CCUtil::ConvertCCToUpgradeLevel(c.text), c.level) << c.text;
    EXPECT_EQ(CCUtil::UpgradeLevelOfCC(150), 2) << "a bike of 150 CC is for level 2 on";
}

TEST(CCUtilTest, ATextWithoutANumberIsRefusedNamingIt) {
    for (const char* text : {"", "CC", "fast CC", "100 CC 2", "1e2 CC"}) {
        try {
            (void)CCUtil::ConvertCCToUpgradeLevel(text);
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the remaining texts are still tried.
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const std::invalid_argument& error) {
            // The quotes are part of the search, so the message has to contain the rejected text
            // exactly, even when that text is empty.
            EXPECT_NE(std::string(error.what()).find(std::string("'") + text + "'"), std::string::npos) << error.what();
        }
    }
}
