/*
 * Exercises how AssetLocator picks the folder assets are read from and how it judges whether that
 * folder is usable. The override is process-wide state, so the fixture empties it after each test.
 * ScopedEnv sets the environment for a block, and TempFolder supplies the candidate folders.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/AssetLocator.hpp"
#include "support/ScopedEnv.hpp"
#include "support/TempFolder.hpp"

namespace {

class AssetLocatorTest : public ::testing::Test {
protected:
    void TearDown() override { AssetLocator::SetOverride({}); }

    // Writing an empty .keep under each name in SUBFOLDERS is enough for Check to accept the
    // folder, and a name added to that list is covered without touching the tests.
    static void MakeComplete(const TempFolder& folder) {
        for (std::string_view name : AssetLocator::SUBFOLDERS) folder.Write(std::string(name) + "/.keep", "");
    }
};

TEST_F(AssetLocatorTest, TheOptionWinsOverTheEnvironmentWhichWinsOverTheProgramsOwnFolder) {
    TempFolder fromOption, fromEnvironment;
    {
        const ScopedEnv unset("FLIPWHEEL_ASSET_DIR", std::nullopt);
        // The test program lives in build/tests, next to the build's share/flipwheel.
        EXPECT_TRUE(std::filesystem::exists(AssetLocator::Root() / "data" / "TrackData.json")) << AssetLocator::Root();
        EXPECT_EQ(AssetLocator::Places().size(), 2u) << "next to the program, then the install folder";
        EXPECT_EQ(AssetLocator::Check(), "") << "the build's asset folder is complete";
    }
    const ScopedEnv environment("FLIPWHEEL_ASSET_DIR", fromEnvironment.Path().string());
    EXPECT_EQ(AssetLocator::Root(), fromEnvironment.Path());
    AssetLocator::SetOverride(fromOption.Path());
    EXPECT_EQ(AssetLocator::Root(), fromOption.Path());
    EXPECT_EQ(AssetLocator::Folder("sound"), fromOption / "sound");
    AssetLocator::SetOverride({});
    EXPECT_EQ(AssetLocator::Root(), fromEnvironment.Path()) << "an empty override is no override";
}

TEST_F(AssetLocatorTest, AnUnusableFolderIsReportedWithWhereItCameFromAndWhatIsMissing) {
    TempFolder complete, partial, empty;
    MakeComplete(complete);
    partial.Write("data/TrackData.json", "{}");
    // With data and art present, the message has to hold the literal text "loc, fonts, sound", so
    // another order or separator fails that case.
    partial.Write("art/density.txt", "");
    struct Case {
        const char* name;
        std::filesystem::path folder;
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        {"complete", complete.Path(), {}},
        {"no such folder", empty / "nowhere", {"not found", (empty / "nowhere").string(), "(--assets)"}},
        {"a folder of other things", empty.Path(), {"not found", empty.Path().string()}},
        {"some subfolders", partial.Path(), {"incomplete", "loc, fonts, sound", partial.Path().string()}},
    };
    for (const Case& c : cases) {
        AssetLocator::SetOverride(c.folder);
        const std::string message = AssetLocator::Check();
        // A row without mentions stands for a folder that must be accepted, that is, an empty
        // message.
        EXPECT_EQ(message.empty(), c.mentions.empty()) << c.name << ": " << message;
        for (const std::string& mention : c.mentions) {
            EXPECT_NE(message.find(mention), std::string::npos) << c.name << ": '" << mention << "' in\n" << message;
        }
    }
}

}  // namespace
