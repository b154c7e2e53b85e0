/*
 * Checks how RemoteConfig turns one parameter into an int from a file in the data folder or from a
 * command-line override. Whatever is not a whole number gives the default of 50, and an override
 * beats the file. Each test runs on an empty temporary folder with the configuration's state
 * reset.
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
    void SetUp() override {
        DataFolder::SetOverride(temp.Path());
        RemoteConfig::ResetForTests();
    }
    // The folder member is destroyed only after TearDown, so it still exists while the override is
    // being taken back.
    void TearDown() override {
        RemoteConfig::ResetForTests();
        DataFolder::ClearOverride();
    }
    TempFolder temp;
};

// An empty optional means no file or no override for that row. Numbers are accepted whole or not
// at all: 12.5 is not rounded and 12abc does not count as 12, though spaces around 80 are allowed.
TEST_F(RemoteConfigTest, TheRewardBoxRateIsAWholeNumberOrItsDefault) {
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
    };
    for (const auto& c : cases) {
        // All rows share one test, so the state and the file of the row before must go before this
        // row writes its own.
        RemoteConfig::ResetForTests();
        std::filesystem::remove(temp / std::string(RemoteConfig::FILE_NAME));
        if (c.file) temp.Write(std::string(RemoteConfig::FILE_NAME), *c.file);
        if (c.override) {
            ASSERT_TRUE(RemoteConfig::SetOverride(*c.override)) << c.name;
        }
        EXPECT_EQ(RemoteConfig::OnlineParametersInt(StaticOnlineParams::ShowRewardBoxRates), c.rate) << c.name;
    }
}

// The last text is all digits but exceeds a 32-bit int. The closing check shows that no refused
// text left a value behind.
TEST_F(RemoteConfigTest, AnOverrideNeedsAKeyAnEqualsSignAndAWholeNumber) {
    for (const char* refused : {"ShowRewardBoxRates", "=5", "ShowRewardBoxRates=x", "ShowRewardBoxRates=",
                                "ShowRewardBoxRates=2.5", "ShowRewardBoxRates=99999999999"}) {
        EXPECT_FALSE(RemoteConfig::SetOverride(refused)) << refused;
    }
    EXPECT_EQ(RemoteConfig::OnlineParametersInt(StaticOnlineParams::ShowRewardBoxRates), 50);
}

TEST_F(RemoteConfigTest, AFileValueThatIsNotAWholeNumberIsReported) {
    temp.Write(std::string(RemoteConfig::FILE_NAME), R"({"ShowRewardBoxRates": "often"})");
    // Emptied just before the lookup, so the message found below must come from it.
    Log::ClearRecent();
    EXPECT_EQ(RemoteConfig::OnlineParametersInt(StaticOnlineParams::ShowRewardBoxRates), 50);
    EXPECT_TRUE(Log::RecentlyLogged("'ShowRewardBoxRates' is not a whole number"));
}
