#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/ui/Text.hpp"
#include "support/GameScenesFixture.hpp"

// The game's scenes in a language of the test's choice, with every text of the active scene at hand.
class SceneTextsFixture : public GameScenesTest {
protected:
    void TearDown() override {
        GameScenesTest::TearDown();
        SystemLanguage::ClearOverride();
        Translations::ResetForTests();
    }

    // The language as the game picks it at start: the system language, tables read afresh.
    static void UseLanguage(const char* code) {
        SystemLanguage::SetOverride(code);
        Translations::ResetForTests();
    }

    // Hidden screens' texts too.
    [[nodiscard]] std::vector<Text*> SceneTexts() const {
        std::vector<Text*> texts;
        for (const auto& root : world->ActiveScene().Roots()) root->GetComponentsInChildren(texts, true);
        return texts;
    }

    // The object path of a text, for the failure message.
    static std::string PathOf(const Text& text) {
        std::string path = text.Object().Name();
        for (const GameObject* parent = text.Object().Parent(); parent; parent = parent->Parent()) {
            path = parent->Name() + "/" + path;
        }
        return path;
    }
};
