/*
 * Checks that Chinese and Japanese texts get the CJK font and the materials that go with it, and
 * that other languages keep their own. The first test asks FontManager directly for the twin of a
 * material; the other two set a language override, reset the translations and only then load a
 * scene, so that it comes up in that language. The override and the translations are shared state
 * that outlives a test, which is why TearDown puts both back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/SystemLanguage.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "career/BikeInfo.hpp"
#include "hud/UIController.hpp"
#include "hud/WinnerList.hpp"
#include "hud/WinnerListItem.hpp"
#include "base/FontManager.hpp"
#include "base/TextMaterials.hpp"
#include "support/GameScenesFixture.hpp"

namespace {

// Compares by name with the six styles that have a twin. The CJK twins are not listed, so a match
// after the switch marks a text that was missed, except for Plain, whose twin has the same name.
bool IsGameStyle(const std::string& material) {
    for (const TextMaterial& style : {TextMaterials::Plain(), TextMaterials::Outline3D(), TextMaterials::BlackOutline(),
                                      TextMaterials::BlackOutlineExtraDilated(), TextMaterials::Outline(),
                                      TextMaterials::WhiteOutlineShadowed()}) {
        if (style.name == material) return true;
    }
    return false;
}

}  // namespace

class FontSwitchTest : public GameScenesTest {
protected:
    void TearDown() override {
        GameScenesTest::TearDown();
        // Cleared before the translations are reset, so that what is read afterwards no longer
        // follows the test's language.
        SystemLanguage::ClearOverride();
        Translations::ResetForTests();
    }
};

TEST_F(FontSwitchTest, EachStyleTakesItsCjkTwinAndOtherStylesAreLeftAlone) {
    // The mapping can be asked of a manager made on the spot, with no scene loaded and no language
    // set.
    const FontManager fonts;
    struct StyleCase {
        TextMaterial from;
        std::string to;
    };
    // The same six styles as in IsGameStyle, so a style added to one belongs in the other. Plain
    // maps to its own name, yet still counts as switched.
    const StyleCase cases[] = {
        {TextMaterials::Plain(), TextMaterials::Plain().name},
        {TextMaterials::Outline3D(), TextMaterials::Cjk3DOutline().name},
        {TextMaterials::BlackOutline(), TextMaterials::CjkBlackOutline().name},
        {TextMaterials::BlackOutlineExtraDilated(), TextMaterials::CjkBlackOutlineExtraDilated().name},
        {TextMaterials::Outline(), TextMaterials::CjkOutline().name},
        {TextMaterials::WhiteOutlineShadowed(), TextMaterials::CjkWhiteOutlineShadowed().name},
    };
    for (const StyleCase& c : cases) {
        TextMaterial switched;
        ASSERT_TRUE(fonts.SwitchedMaterial(c.from, switched)) << c.from.name;
        EXPECT_EQ(switched.name, c.to);
        // The outline may grow in the twin but not shrink, while the depth has to stay exactly the
        // same.
        EXPECT_GE(switched.outlineWidth, c.from.outlineWidth) << c.from.name << " keeps at least its outline";
        EXPECT_EQ(switched.depth, c.from.depth) << c.from.name;
    }
    TextMaterial switched;
    // A twin has no twin of its own, so going over an already switched text again changes nothing.
    EXPECT_FALSE(fonts.SwitchedMaterial(TextMaterials::Cjk3DOutline(), switched)) << "switched once only";
    TextMaterial other;
    other.name = "Something else";
    EXPECT_FALSE(fonts.SwitchedMaterial(other, switched));
}

TEST_F(FontSwitchTest, InChineseAndJapaneseEveryShownTextOfTheScenesIsInTheCjkFont) {
    struct LanguageCase {
        const char* code;
        bool isSwitched;
    };
    // Spanish is the counter-check: there no text may have the CJK font, so a switch that is
    // always on fails too.
    for (const LanguageCase& c : {LanguageCase{"zh-Hans", true}, LanguageCase{"ja", true}, LanguageCase{"es", false}}) {
        SystemLanguage::SetOverride(c.code);
        Translations::ResetForTests();
        for (const char* scene : {"MainMenu", "LevelSelect", "Game"}) {
            Load(scene);
            StepSeconds(1);
            std::vector<Text*> texts;
            for (const auto& root : world->ActiveScene().Roots()) root->GetComponentsInChildren(texts, false);
            // With no texts the loop below would check nothing and pass.
            ASSERT_FALSE(texts.empty());
            for (const Text* text : texts) {
                const std::string where = std::string(c.code) + ", " + scene + ": \"" + text->text + "\"";
                EXPECT_EQ(text->fontName == FontManager::Instance()->font_cn, c.isSwitched) << where;
                if (c.isSwitched) {
                    // Catches a text that has the new font but still its old style. Plain is let
                    // through because its name does not change.
                    EXPECT_FALSE(IsGameStyle(text->material.name) && text->material.name != "Plain") << where;
                }
            }
            // The bike labels are TextRenderer components, which keep their font in style, so the
            // loop over Text does not cover them.
            if (std::string(scene) == "Game") {
                std::vector<TextRenderer*> labels;
                for (const auto& root : world->ActiveScene().Roots()) root->GetComponentsInChildren(labels, false);
                for (const TextRenderer* label : labels) {
                    EXPECT_EQ(label->style.fontName == FontManager::Instance()->font_cn, c.isSwitched)
                        << c.code << ": the bike label \"" << label->text << "\"";
                }
            }
        }
    }
}

TEST_F(FontSwitchTest, ResultsRowsTakeTheirCjkMaterialsWhenTheFontSwitchIsOn) {
    for (const char* code : {"zh-Hans", "en"}) {
        SystemLanguage::SetOverride(code);
        Translations::ResetForTests();
        Load("Game");
        // The list's own row is set up directly, so no race has to be finished to get one.
        WinnerListItem& row = *Find<UIController>()->winnerListUI->listItem;
        const bool isCjk = std::string(code) == "zh-Hans";
        // The same row is used for the player and then for the bot, so the second setup must also
        // replace what the first one left.
        for (const bool isPlayer : {true, false}) {
            BikeInfo racer;
            racer.isPlayer = isPlayer;
            row.SetupLineGraphic(racer, 1);
            // For example, a bot under zh-Hans expects botFontMaterial_cn, and the player under en
            // expects playerFontMaterial.
            const TextMaterial& expected = isPlayer ? (isCjk ? row.playerFontMaterial_cn : row.playerFontMaterial)
                                                    : (isCjk ? row.botFontMaterial_cn : row.botFontMaterial);
            EXPECT_EQ(row.nameField->material.name, expected.name) << code << (isPlayer ? ", player" : ", bot");
            EXPECT_EQ(row.nameField->fontName == row.cjkFontName, isCjk) << code;
        }
    }
}
