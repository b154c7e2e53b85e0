/*
 * Reads the shipped JSON tables and holds them against the terms that the game's sources and data
 * assets name. Regular expressions collect the terms from the source text, so a key put together
 * at run time is not found this way. The English table is the reference: the terms in use must be
 * in it, and the other languages must match its terms and placeholders. Problems are gathered or
 * reported per term, so one run shows the whole list.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/CharacterData.hpp"
#include "data/FeedbackData.hpp"
#include "engine/platform/DataAssets.hpp"

// The shipped translation tables against the game's sources: a term the code looks up but no table
// holds shows its key on screen, and a table that lacks a term shows English in that language.
namespace {

namespace fs = std::filesystem;

// Set by the build. The sources and assets are read from this tree while the tests run, so it has
// to be present then.
const fs::path SOURCE_ROOT = FLIPWHEEL_SOURCE_DIR;
// A folder with game code that is not listed here goes unscanned, and a listed one that does not
// exist makes the directory iterator throw.
const char* const GAME_FOLDERS[] = {"base", "race", "track", "career", "presentation", "screens", "audio", "ads", "data", "hud", "raceflow", "scenes"};

using Table = std::map<std::string, std::string>;

// A file that cannot be opened gives an empty string and no error; for a table, the JSON check
// then fails.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every table in the shipped loc folder, by language code; a table that is not an object of texts
// fails the test that reads it.
std::map<std::string, Table> ShippedTables() {
    std::map<std::string, Table> tables;
    for (const auto& entry : fs::directory_iterator(SOURCE_ROOT / "assets" / "loc")) {
        if (entry.path().extension() != ".json") continue;
        const std::string code = entry.path().stem().string();
        // The last argument turns exceptions off: broken JSON comes back as a discarded value,
        // which is not an object.
        const nlohmann::json json = nlohmann::json::parse(ReadFile(entry.path()), nullptr, false);
        EXPECT_TRUE(json.is_object()) << entry.path() << " is not one JSON object of terms";
        // The expectation above records the failure but does not stop, so the entry is skipped
        // here. Its language then has no table at all.
        if (!json.is_object()) continue;
        Table& table = tables[code];
        for (const auto& [term, text] : json.items()) {
            EXPECT_TRUE(text.is_string()) << code << ": the text of " << term << " is not a string";
            if (text.is_string()) table[term] = text.get<std::string>();
        }
    }
    return tables;
}

struct Use {
    std::string term;
    std::string where;
};

// The ways the game's code names a term: a lookup with a literal key, and constant arrays whose
// name ends in TERMS (a lookup by index into them).
std::vector<Use> TermsUsedInCode() {
    // Takes the first argument when it is a string literal, with escaped quotes inside it:
    // Translations::Get("Bonus") yields Bonus.
    static const std::regex LOOKUP(R"re(\b(?:Translations::(?:Get|Format|Has)|Term)\s*\(\s*"((?:[^"\\]|\\.)*)")re");
    // Captures the text between the braces up to the first closing one, so an array with nested
    // braces would be cut short.
    static const std::regex TERM_LIST(R"re(\b[A-Z_]*TERMS\b[^=;{]*=\s*\{([^}]*)\})re");
    static const std::regex LITERAL(R"re("((?:[^"\\]|\\.)*)")re");
    std::vector<Use> uses;
    for (const char* folder : GAME_FOLDERS) {
        for (const auto& entry : fs::recursive_directory_iterator(SOURCE_ROOT / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".hpp") continue;
            const std::string source = ReadFile(entry.path());
            const std::string file = fs::relative(entry.path(), SOURCE_ROOT).string();
            // Line numbers start at 1: the line breaks before the match are counted and one is
            // added.
            const auto lineOf = [&](std::ptrdiff_t at) {
                return fmt::format("{}:{}", file, 1 + std::count(source.begin(), source.begin() + at, '\n'));
            };
            for (auto it = std::sregex_iterator(source.begin(), source.end(), LOOKUP); it != std::sregex_iterator(); ++it) {
                uses.push_back({(*it)[1].str(), lineOf(it->position())});
            }
            for (auto it = std::sregex_iterator(source.begin(), source.end(), TERM_LIST); it != std::sregex_iterator(); ++it) {
                // A named copy, because the regex iterators below point into the string and would
                // dangle on a temporary.
                const std::string list = (*it)[1].str();
                for (auto literal = std::sregex_iterator(list.begin(), list.end(), LITERAL);
                     literal != std::sregex_iterator(); ++literal) {
                    // The position is that of the array's match, not of the single literal, so
                    // every term of a list reports the same line.
                    uses.push_back({(*literal)[1].str(), lineOf(it->position())});
                }
            }
        }
    }
    return uses;
}

// Terms named by data assets: opponent names and praise words.
std::vector<Use> TermsUsedInData() {
    std::vector<Use> uses;
    DataAssets::SetRoot(SOURCE_ROOT / "assets");
    // The cache may hold assets that an earlier test loaded from another root. It is cleared again
    // at the end, and the root reset, so that later tests do not get these.
    DataAssets::ClearCache();
    const auto names = CharacterData::FromAsset(DataAssets::Load(CharacterData::ASSET_NAME));
    for (const std::string& name : names._characterNames) uses.push_back({name, "asset CharacterData"});
    const auto praise = FeedbackData::FromAsset(DataAssets::Load(FeedbackData::ASSET_NAME));
    for (const std::string& word : praise._feedbackText) {
        // The asset holds the bare word; the table's key has the prefix in front.
        uses.push_back({std::string(FeedbackData::TERM_PREFIX) + word, "asset FeedbackData"});
    }
    DataAssets::ClearCache();
    DataAssets::SetRoot({});
    return uses;
}

// The placeholders of a text in order of appearance, format specs included; "{{" and "}}" are
// literal braces.
std::multiset<std::string> Placeholders(const std::string& text) {
    // The doubled braces come first in the pattern so that they are consumed as pairs. In "{{x}}
    // {0}" this leaves just {0}; without them, {x} would be taken for a placeholder.
    static const std::regex PLACEHOLDER(R"re(\{\{|\}\}|\{[^{}]*\})re");
    // A multiset sorts its entries, so a translation may put placeholders in another order than
    // English, but using one twice where English uses it once is a difference.
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), PLACEHOLDER); it != std::sregex_iterator(); ++it) {
        const std::string match = it->str();
        if (match != "{{" && match != "}}") found.insert(match);
    }
    return found;
}

std::string Joined(const std::multiset<std::string>& parts) {
    return parts.empty() ? "none" : fmt::format("{}", fmt::join(parts, " "));
}

class TranslationTablesTest : public ::testing::Test {
protected:
    const std::map<std::string, Table> tables = ShippedTables();
    // Throws when there is no English table, which is why the tests that use it assert its
    // presence first.
    const Table& English() const { return tables.at("en"); }
};

}  // namespace

TEST_F(TranslationTablesTest, TheGameShipsEnglishSimplifiedChineseAndSpanish) {
    for (const char* code : {"en", "zh-Hans", "es"}) EXPECT_TRUE(tables.contains(code)) << code;
}

TEST_F(TranslationTablesTest, EveryTermTheCodeAndItsDataLookUpIsInTheEnglishTable) {
    ASSERT_TRUE(tables.contains("en"));
    std::vector<Use> uses = TermsUsedInCode();
    // A scan that matched nothing would pass anything: it must see lookups of both kinds.
    const auto isUsed = [&](std::string_view term) {
        return std::any_of(uses.begin(), uses.end(), [&](const Use& use) { return use.term == term; });
    };
    ASSERT_TRUE(isUsed("Bonus")) << "the scan misses Translations::Get(\"Bonus\") in screens/CoinCounter.cpp";
    ASSERT_TRUE(isUsed("1ST")) << "the scan misses the placement TERMS in hud/Placement.cpp";
    // Added after the two checks above, so that those vouch for the scan of the sources alone.
    const std::vector<Use> fromData = TermsUsedInData();
    uses.insert(uses.end(), fromData.begin(), fromData.end());
    std::vector<std::string> missing;
    // Collects the missing terms with their places, so a single failure names them together.
    for (const Use& use : uses) {
        if (!English().contains(use.term)) missing.push_back(fmt::format("{} ({})", use.term, use.where));
    }
    EXPECT_TRUE(missing.empty()) << "terms without text in en.json:\n  " << fmt::format("{}", fmt::join(missing, "\n  "));
}

TEST_F(TranslationTablesTest, EveryLanguageHasExactlyTheTermsOfEnglish) {
    ASSERT_TRUE(tables.contains("en"));
    // English is in this loop too: it trivially matches itself, but its texts get the check for
    // emptiness.
    for (const auto& [code, table] : tables) {
        std::vector<std::string> missing;
        std::vector<std::string> extra;
        for (const auto& [term, text] : English()) {
            if (!table.contains(term)) missing.push_back(term);
        }
        for (const auto& [term, text] : table) {
            if (!English().contains(term)) extra.push_back(term);
        }
        EXPECT_TRUE(missing.empty()) << code << ".json lacks: " << fmt::format("{}", fmt::join(missing, ", "));
        EXPECT_TRUE(extra.empty()) << code << ".json has terms English does not: " << fmt::format("{}", fmt::join(extra, ", "));
        for (const auto& [term, text] : table) {
            EXPECT_FALSE(text.empty()) << code << ": " << term << " has an empty text";
        }
    }
}

TEST_F(TranslationTablesTest, EveryTranslationTakesTheSamePlaceholdersAsEnglishAndFormats) {
    ASSERT_TRUE(tables.contains("en"));
    for (const auto& [code, table] : tables) {
        // Ten integers cover {0} to {9}, and fmt ignores arguments that a text does not use. A bad
        // brace, a higher index or a format spec that does not fit an integer throws.
        for (const auto& [term, text] : table) {
            // The game fills placeholders with counts.
            try {
                (void)fmt::format(fmt::runtime(text), 0, 1, 2, 3, 4, 5, 6, 7, 8, 9);
            } catch (const fmt::format_error& error) {
                ADD_FAILURE() << code << ": " << term << " (\"" << text << "\") does not format: " << error.what();
            }
            const auto english = English().find(term);
            // A term that English lacks has nothing to compare with here; the test of the term
            // lists reports it.
            if (english == English().end()) continue;
            EXPECT_EQ(Joined(Placeholders(text)), Joined(Placeholders(english->second)))
                << code << ": " << term << " (\"" << text << "\") against English \"" << english->second << "\"";
        }
    }
}
