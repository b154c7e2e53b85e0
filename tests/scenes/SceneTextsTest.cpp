#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/platform/DataAssets.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/ui/Text.hpp"
#include "support/SceneTextsFixture.hpp"

// What the player reads in the three scenes, in every shipped language: hidden popups and end
// screens included, since the scene builds their texts up front.
namespace {

std::vector<std::string> EnglishTerms() {
    std::ifstream in(DataAssets::Root() / "loc" / "en.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    std::vector<std::string> terms;
    if (json.is_object()) {
        for (const auto& [term, value] : json.items()) terms.push_back(term);
    }
    return terms;
}

class SceneTextsTest : public SceneTextsFixture {};

}  // namespace

TEST_F(SceneTextsTest, NoSceneShowsARawKeyOrEnglishLeftInAnotherLanguage) {
    const std::vector<std::string> terms = EnglishTerms();
    ASSERT_FALSE(terms.empty()) << "no English table under " << DataAssets::Root();
    // A key as the code writes one: capitals and digits joined by underscores.
    const std::regex KEY_SHAPE("[A-Z0-9]+(_[A-Z0-9]+)+");
    // In Chinese a Latin word is English left behind; the engine class is written "100CC" everywhere.
    const std::regex LATIN_WORD("[A-Za-z]{2,}");
    for (const char* code : {"en", "es", "zh-Hans"}) {
        UseLanguage(code);
        for (const char* scene : {"MainMenu", "LevelSelect", "Game"}) {
            Log::ClearRecent();
            Load(scene);
            ASSERT_EQ(SceneName(), scene);
            StepSeconds(1);
            EXPECT_FALSE(Log::RecentlyLogged("no text for the term")) << code << ", " << scene;
            const std::vector<Text*> texts = SceneTexts();
            EXPECT_FALSE(texts.empty()) << code << ", " << scene << " shows no text at all";
            for (const Text* text : texts) {
                const std::string& shown = text->text;
                const std::string where = std::string(code) + ", " + PathOf(*text) + ": \"" + shown + "\"";
                EXPECT_FALSE(std::regex_match(shown, KEY_SHAPE)) << where;
                for (const std::string& term : terms) {
                    // "OK" reads "OK" in English: a key is raw where its own language writes it otherwise.
                    if (shown == term) {
                        EXPECT_EQ(Translations::Get(term), term) << where << " is the key of a term";
                    }
                }
                if (std::string(code) == "zh-Hans") {
                    const std::string withoutClass = std::regex_replace(shown, std::regex("[0-9]+CC"), "");
                    EXPECT_FALSE(std::regex_search(withoutClass, LATIN_WORD)) << where << " is not translated";
                }
            }
        }
    }
}
