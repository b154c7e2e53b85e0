/*
 * Checks how locale names become one of the game's languages and a language code, and which source
 * decides when several are set. The first test runs each locale through the direct conversion and
 * through the environment, and both must agree. The second sets LC_ALL, LC_MESSAGES and LANG
 * together and then puts an override on top. The override is static state, so the fixture clears
 * it on both sides of each test.
 */
#include "engine/platform/SystemLanguage.hpp"

#include "support/ScopedEnv.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

class SystemLanguageTest : public ::testing::Test {
protected:
    void SetUp() override { SystemLanguage::ClearOverride(); }
    void TearDown() override { SystemLanguage::ClearOverride(); }
};

TEST_F(SystemLanguageTest, LocalesMapToTheGamesLanguages) {
    struct Case {
        const char* locale;
        Language language;
        const char* code;
    };
    // Chinese is split by region or script: CN, SG and Hans are simplified, TW, HK and Hant are
    // Language::Chinese. Encoding and modifier after the dot or @ don't matter, nor does letter
    // case. German has no language of its own here, yet its code stays "de".
    const Case cases[] = {
        {"en_US.UTF-8", Language::English, "en"},
        {"C", Language::English, "en"},
        {"POSIX", Language::English, "en"},
        {"", Language::English, "en"},
        {"zh_CN.UTF-8", Language::ChineseSimplified, "zh-Hans"},
        {"zh_SG", Language::ChineseSimplified, "zh-Hans"},
        {"zh-Hans", Language::ChineseSimplified, "zh-Hans"},
        {"zh_TW.Big5", Language::Chinese, "zh-Hant"},
        {"zh_HK", Language::Chinese, "zh-Hant"},
        {"zh-Hant", Language::Chinese, "zh-Hant"},
        {"ja_JP.eucJP", Language::Japanese, "ja"},
        {"es_MX.UTF-8", Language::Spanish, "es"},
        {"ES_es", Language::Spanish, "es"},
        {"de_DE.UTF-8@euro", Language::Other, "de"},
    };
    for (const Case& c : cases) {
        ScopedEnv all("LC_ALL", std::string(c.locale).empty() ? std::nullopt : std::optional<std::string>(c.locale));
        // The other two variables are left without a value, so the language of the machine running
        // the test cannot decide.
        ScopedEnv messages("LC_MESSAGES", std::nullopt), lang("LANG", std::nullopt);
        EXPECT_EQ(SystemLanguage::FromLocale(c.locale), c.language) << c.locale;
        EXPECT_EQ(SystemLanguage::Get(), c.language) << c.locale;
        EXPECT_EQ(SystemLanguage::Code(), c.code) << c.locale;
    }
}

TEST_F(SystemLanguageTest, TheFirstLocaleVariableSetDecidesAndTheOverrideBeatsThemAll) {
    using Env = std::optional<std::string>;
    struct Case {
        const char* name;
        Env all, messages, lang;
        Language expected;
    };
    const Case cases[] = {
        {"LC_ALL first", "ja_JP", "es_ES", "zh_CN", Language::Japanese},
        {"then LC_MESSAGES", std::nullopt, "es_ES", "zh_CN", Language::Spanish},
        {"an empty one is skipped", "", "", "zh_CN", Language::ChineseSimplified},
        {"none set", std::nullopt, std::nullopt, std::nullopt, Language::English},
    };
    for (const Case& c : cases) {
        ScopedEnv all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
        EXPECT_EQ(SystemLanguage::Get(), c.expected) << c.name;
        // No row expects Language::Chinese from the environment, so an override that had no effect
        // would show in each of them.
        SystemLanguage::SetOverride("zh-Hant");
        EXPECT_EQ(SystemLanguage::Get(), Language::Chinese) << c.name;
        // The next row reads the environment again, so the override must no longer count by then.
        SystemLanguage::SetOverride("");
    }
}
