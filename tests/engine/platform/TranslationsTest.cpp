/*
 * Checks the lookup and formatting of translated terms against small tables written to a temporary
 * assets folder, then the tables that ship with the game. A lookup goes from the current language
 * to English and last to the term itself, so it gives some text even for an unknown term.
 * Translations, asset root, language override and log are shared static state, which is why the
 * fixture sets and undoes them for each test. Problems must be logged once, not on each call, so
 * several tests count log lines.
 */
#include "engine/platform/Translations.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/DataAssets.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <string>

class TranslationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // UNCLOSED and WIDE are broken in English and absent from the Spanish table, so they are
        // met through the fallback even when the language is Spanish.
        temp.Write("loc/en.json", R"({"RACE": "Race", "WINS": "{0} wins {1} coins", "ONLY_EN": "English only",
                                      "BROKEN": "{0} and {1}", "UNCLOSED": "oops {0",
                                      "WIDE": "{0:>999999999} coins", "BRACES": "{{0}} is {0}"})");
        temp.Write("loc/es.json", R"({"RACE": "Carrera", "WINS": "{0} gana {1} monedas", "BROKEN": "{0} y {3}",
                                      "NOT_TEXT": 5})");
        temp.Write("loc/bad.json", "{ nope");
        DataAssets::SetRoot(temp.Path());
        SystemLanguage::SetOverride("en");
        // The starting language is taken from the system language, so the reset comes after the
        // override. The log is cleared last, so that only lines from the test itself are counted.
        Translations::ResetForTests();
        Log::ClearRecent();
    }
    void TearDown() override {
        DataAssets::SetRoot({});
        SystemLanguage::ClearOverride();
        Translations::ResetForTests();
    }
    // Counts lines, not occurrences. Callers pass the term with its quotes, so a term is not
    // mistaken for part of another word.
    static int LinesMentioning(std::string_view text) {
        int count = 0;
        for (const auto& line : Log::RecentLines()) count += line.find(text) != std::string::npos;
        return count;
    }
    TempFolder temp;
};

TEST_F(TranslationsTest, ATermFallsBackToEnglishThenToItsKey) {
    Translations::SetLanguage("es");
    struct Case {
        const char* term;
        const char* text;
    };
    const Case cases[] = {
        {"RACE", "Carrera"},
        {"ONLY_EN", "English only"},
        {"NOT_TEXT", "NOT_TEXT"},
        {"NOWHERE", "NOWHERE"},
    };
    for (const Case& c : cases) EXPECT_EQ(Translations::Get(c.term), c.text) << c.term;
    EXPECT_TRUE(Translations::Has("ONLY_EN"));
    EXPECT_FALSE(Translations::Has("NOWHERE"));
}

TEST_F(TranslationsTest, TheLanguageStartsAsTheSystemLanguage) {
    SystemLanguage::SetOverride("es_ES.UTF-8");
    Translations::ResetForTests();
    EXPECT_EQ(Translations::CurrentLanguage(), "es");
    EXPECT_EQ(Translations::Get("RACE"), "Carrera");
}

TEST_F(TranslationsTest, ALanguageWithoutAUsableTableReadsEnglish) {
    // No table, a malformed table, a code that would lead out of the loc folder, and an empty code
    // must all end at the English text.
    for (const char* code : {"fr", "bad", "../en", ""}) {
        Translations::SetLanguage(code);
        EXPECT_EQ(Translations::Get("RACE"), "Race") << code;
    }
    EXPECT_TRUE(Log::RecentlyLogged("bad.json")) << "a malformed table is reported";
}

TEST_F(TranslationsTest, AnUnknownTermIsLoggedOnceNotOnEveryLookup) {
    for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(Translations::Get("NOWHERE"), "NOWHERE");
    EXPECT_EQ(LinesMentioning("'NOWHERE'"), 1);
}

TEST_F(TranslationsTest, PlaceholdersAreFilledInTheCurrentLanguage) {
    EXPECT_EQ(Translations::Format("WINS", "Ana", 30), "Ana wins 30 coins");
    Translations::SetLanguage("es");
    EXPECT_EQ(Translations::Format("WINS", "Ana", 30), "Ana gana 30 monedas");
    EXPECT_EQ(Translations::Format("RACE", 1, 2), "Carrera") << "extra arguments are fine";
}

TEST_F(TranslationsTest, ABrokenTranslationGivesItsTextUnformattedAndIsLoggedOnce) {
    Translations::SetLanguage("es");
    // {3} asks for a fourth argument and only two are given. The whole text comes back as written,
    // not a half-filled "1 y".
    EXPECT_EQ(Translations::Format("BROKEN", 1, 2), "{0} y {3}") << "a placeholder without an argument";
    EXPECT_EQ(Translations::Format("BROKEN", 1, 2), "{0} y {3}");
    EXPECT_EQ(Translations::Format("UNCLOSED", 1), "oops {0") << "an unclosed brace";
    // Obeying this width would build a string of almost a billion characters for one label, so the
    // format is refused instead.
    EXPECT_EQ(Translations::Format("WIDE", 5), "{0:>999999999} coins") << "no gigabyte of padding";
    EXPECT_EQ(Translations::Format("BRACES", 5), "{0} is 5") << "doubled braces are plain braces";
    // BROKEN was formatted twice above and may still have only one line.
    EXPECT_EQ(LinesMentioning("'BROKEN'"), 1);
    EXPECT_EQ(LinesMentioning("'UNCLOSED'"), 1);
    EXPECT_EQ(LinesMentioning("'WIDE'"), 1);
}

// The tables the game ships with, read from the real assets folder.
TEST(ShippedTranslationsTest, EveryLanguageNamesTheDefaultPlayer) {
    DataAssets::SetRoot({});
    struct Case {
        const char* code;
        const char* text;
    };
    for (const Case& c : {Case{"en", "Player"}, Case{"zh-Hans", "玩家"}, Case{"es", "Jugador"}}) {
        // Resetting for each language makes its tables load afresh, so a complaint about them
        // lands in the log that was just cleared.
        Translations::ResetForTests();
        Log::ClearRecent();
        Translations::SetLanguage(c.code);
        EXPECT_EQ(Translations::Get("DEFAULT_PLAYER_NAME"), c.text) << c.code;
        // The message is built only when the check fails, which means there is a line, so front()
        // is not called on an empty list.
        EXPECT_TRUE(Log::RecentLines().empty()) << c.code << ": " << Log::RecentLines().front();
    }
    Translations::ResetForTests();
}
