/*
 * Checks how RemoteConfig settles on one whole-number parameter from its file, an override and a
 * default. The tests work in a temporary data folder and reset the shared instance around each
 * run, since a value it holds would otherwise leak into the next test. The recent log is read as
 * well, to see that a mended or refused value is reported.
 */
#include "ads/RemoteConfig.hpp"
#include "ads/StaticOnlineParams.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/DataFolder.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

class RemoteConfigTest : public ::testing::Test {
protected:
    // The folder is redirected before the reset, so an instance created afterwards looks in the
    // temporary folder and not in the player's.
    void SetUp() override {
        DataFolder::SetOverride(temp.Path());
        RemoteConfig::ResetForTests();
    }
    void TearDown() override {
        RemoteConfig::ResetForTests();
        DataFolder::ClearOverride();
    }
    TempFolder temp;
};

TEST_F(RemoteConfigTest, TheRewardBoxRateIsAWholeNumberOrItsDefault) {
    // A missing file and a missing override are both nullopt. Values that are not whole numbers
    // fall to the default of 50, while whole numbers out of range move to the nearest end: 250
    // gives 100 and -3 gives 0.
    const struct {
        const char* name;
        std::optional<std::string> file;
        std::optional<std::string> override;
        int rate;
    } cases[] = {
        {"no file", std::nullopt, std::nullopt, 50},
        {"no key", R"({"Other": 3})", std::nullopt, 50},
        {"a number", R"({"ShowRewardBoxRates": 75})", std::nullopt, 75},
        {"a number in a string", R"({"ShowRewardBoxRates": " 80 "})", std::nullopt, 80},
        {"a fraction", R"({"ShowRewardBoxRates": 12.5})", std::nullopt, 50},
        {"words", R"({"ShowRewardBoxRates": "often"})", std::nullopt, 50},
        {"a number with letters", R"({"ShowRewardBoxRates": "12abc"})", std::nullopt, 50},
        {"not JSON", "ShowRewardBoxRates=3", std::nullopt, 50},
        {"the command line wins", R"({"ShowRewardBoxRates": 75})", "ShowRewardBoxRates=10", 10},
        // A percentage: held within 0..100, as the other members of the game's files are mended.
        {"above 100", R"({"ShowRewardBoxRates": 250})", std::nullopt, 100},
        {"below 0", R"({"ShowRewardBoxRates": -3})", std::nullopt, 0},
        {"the limit of an int", R"({"ShowRewardBoxRates": 2147483647})", std::nullopt, 100},
        {"above 100 on the command line", std::nullopt, "ShowRewardBoxRates=101", 100},
        {"the ends", R"({"ShowRewardBoxRates": 100})", "ShowRewardBoxRates=0", 0},
    };
    for (const auto& c : cases) {
        // The instance is reset and the file removed for each row, or an override or file from the
        // row before would decide this one.
        RemoteConfig::ResetForTests();
        std::filesystem::remove(temp / std::string(RemoteConfig::FILE_NAME));
        if (c.file) temp.Write(std::string(RemoteConfig::FILE_NAME), *c.file);
        if (c.override) {
            ASSERT_TRUE(RemoteConfig::Instance().SetOverride(*c.override)) << c.name;
        }
        // Cleared right before the read, so a match below comes from this row.
        Log::ClearRecent();
        EXPECT_EQ(RemoteConfig::Instance().OnlineParametersInt(StaticOnlineParams::ShowRewardBoxRates), c.rate) << c.name;
        // The expected report is taken from the start of the row's name, so renaming a row can
        // change what is checked. "the ends" matches none of the three: 0 and 100 are within the
        // range and must not be reported.
        const bool isHeld = std::string(c.name).starts_with("above") || std::string(c.name).starts_with("below") ||
                            std::string(c.name).starts_with("the limit");
        EXPECT_EQ(Log::RecentlyLogged("outside 0..100"), isHeld) << c.name << ": said when held";
    }
}

TEST_F(RemoteConfigTest, AnOverrideNeedsAKeyAnEqualsSignAndAWholeNumber) {
    // The refused forms lack the sign, the key or the value, or hold a value that is a word, a
    // fraction or too large for an int.
    for (const char* refused : {"ShowRewardBoxRates", "=5", "ShowRewardBoxRates=x", "ShowRewardBoxRates=",
                                "ShowRewardBoxRates=2.5", "ShowRewardBoxRates=99999999999"}) {
        EXPECT_FALSE(RemoteConfig::Instance().SetOverride(refused)) << refused;
    }
    // Still the default, which shows that none of the refused overrides left a value behind.
    EXPECT_EQ(RemoteConfig::Instance().OnlineParametersInt(StaticOnlineParams::ShowRewardBoxRates), 50);
}

TEST_F(RemoteConfigTest, AFileValueThatIsNotAWholeNumberIsReported) {
    temp.Write(std::string(RemoteConfig::FILE_NAME), R"({"ShowRewardBoxRates": "often"})");
    // Cleared before the first read, as the report is expected from that read.
    Log::ClearRecent();
    EXPECT_EQ(RemoteConfig::Instance().OnlineParametersInt(StaticOnlineParams::ShowRewardBoxRates), 50);
    EXPECT_TRUE(Log::RecentlyLogged("'ShowRewardBoxRates' is not a whole number"));
}
