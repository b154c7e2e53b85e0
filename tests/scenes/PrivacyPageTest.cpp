#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/SystemLanguage.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/ui/Text.hpp"
#include "screens/MessagePopup.hpp"
#include "support/RaceSceneFixture.hpp"

namespace {

class PrivacyPageTest : public RaceSceneTest {
protected:
    void TearDown() override {
        RaceSceneTest::TearDown();
        SystemLanguage::ClearOverride();
        Translations::ResetForTests();
    }

    // Every file in the data folder, as a path from it ("BinarySaveData/SaveData1.dat").
    [[nodiscard]] std::vector<std::string> DataFiles() const {
        std::vector<std::string> files;
        const std::filesystem::path root = temp / "data";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), root).generic_string());
        }
        return files;
    }

    // The privacy page as the splash's shield button opens it, in the language the game starts in.
    [[nodiscard]] std::string PrivacyPage(const char* code) {
        SystemLanguage::SetOverride(code);
        Translations::ResetForTests();
        Load("MainMenu");
        StepSeconds(1);
        Click(Object("SplashCanvas/policy_btn"));
        StepSeconds(0.7f);
        EXPECT_TRUE(Object("PageCanvas/PagePopup").GetComponent<MessagePopup>()->IsOpen());
        return Object("PageCanvas/PagePopup/Box/Body").GetComponent<Text>()->text;
    }
};

}  // namespace

// After a finished race the data folder holds the career, the settings and the race's replay: the
// privacy page names each file, or the folder it lies in, in every language.
TEST_F(PrivacyPageTest, ThePageNamesEveryFileARaceLeavesInTheDataFolder) {
    ASSERT_NO_FATAL_FAILURE(LoadRaceUnderWay());
    Park();
    PlaceAt(Bike(0), GoalX() + 10);
    ASSERT_TRUE(StepUntil([&] { return results->Object().ActiveSelf(); }, 3));
    ui->GoToMenu();
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "LevelSelect"; }, 3));
    ASSERT_TRUE(static_cast<bool>(SettingsStore::Save()));
    const std::vector<std::string> files = DataFiles();
    ASSERT_GE(files.size(), 3u) << "the save, the settings and a replay";
    for (const char* code : {"en", "es", "zh-Hans"}) {
        const std::string page = PrivacyPage(code);
        for (const std::string& file : files) {
            const std::string folder = file.substr(0, file.find('/') + 1);
            const bool isNamed = page.find(file) != std::string::npos ||
                                 (folder.size() > 1 && folder.back() == '/' && page.find(folder) != std::string::npos);
            EXPECT_TRUE(isNamed) << code << ": " << file << " is not named on \"" << page << "\"";
        }
    }
}
