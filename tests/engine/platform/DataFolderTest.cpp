#include "engine/platform/DataFolder.hpp"

#include "support/ScopedEnv.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override { DataFolder::ClearOverride(); }
    void TearDown() override { DataFolder::ClearOverride(); }
    TempFolder temp;
};

TEST_F(DataFolderTest, TheOverrideThenTheVariablesThenHomeChooseTheFolder) {
    using Env = std::optional<std::string>;
    const std::string home = (temp / "home").string();
    struct Case {
        const char* name;
        bool hasOverride;
        Env dataDir, xdg;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"the override wins over everything", true, "/env/data", "/xdg", temp / "override"},
        {"then $FLIPWHEEL_DATA_DIR, used as is", false, "/env/data", "/xdg", "/env/data"},
        {"then $XDG_DATA_HOME/flipwheel", false, std::nullopt, "/xdg", "/xdg/flipwheel"},
        {"an empty variable counts as unset", false, "", "", temp / "home/.local/share/flipwheel"},
        {"a relative $XDG_DATA_HOME is ignored", false, std::nullopt, "relative", temp / "home/.local/share/flipwheel"},
        {"else ~/.local/share/flipwheel", false, std::nullopt, std::nullopt, temp / "home/.local/share/flipwheel"},
    };
    ScopedEnv homeEnv("HOME", home);
    for (const Case& c : cases) {
        ScopedEnv dataEnv("FLIPWHEEL_DATA_DIR", c.dataDir);
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg);
        if (c.hasOverride) DataFolder::SetOverride(temp / "override");
        EXPECT_EQ(DataFolder::Path(), c.expected) << c.name;
        DataFolder::ClearOverride();
    }
}

TEST_F(DataFolderTest, EnsureCreatesNestedFoldersThatCanBeWritten) {
    DataFolder::SetOverride(temp / "data");
    const FileResult result = DataFolder::Ensure("BinarySaveData");
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.path, temp / "data" / "BinarySaveData");
    EXPECT_TRUE(std::filesystem::is_directory(result.path));
    EXPECT_TRUE(DataFolder::Ensure("BinarySaveData")) << "an existing folder is fine";
}

// Permissions do not stop root, so the folder is made impossible instead: its parent is a file.
TEST_F(DataFolderTest, AFolderThatCannotBeMadeGivesAnErrorNamingIt) {
    temp.Write("plain-file", "not a folder");
    DataFolder::SetOverride(temp / "plain-file" / "data");
    const FileResult result = DataFolder::Ensure("BinarySaveData");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find((temp / "plain-file" / "data" / "BinarySaveData").string()), std::string::npos)
        << result.error;

    DataFolder::SetOverride(temp / "plain-file");
    const FileResult onFile = DataFolder::Ensure();
    EXPECT_FALSE(onFile) << "a data folder that is a file";
    EXPECT_NE(onFile.error.find("plain-file"), std::string::npos) << onFile.error;
}

TEST_F(DataFolderTest, SubfoldersThatLeaveTheDataFolderAreRefused) {
    DataFolder::SetOverride(temp / "data");
    for (const char* name : {"../outside", "/etc", "a/../../b"}) {
        const FileResult result = DataFolder::Ensure(name);
        EXPECT_FALSE(result) << name;
        EXPECT_NE(result.error.find(name), std::string::npos) << result.error;
    }
    EXPECT_FALSE(std::filesystem::exists(temp / "outside"));
}
