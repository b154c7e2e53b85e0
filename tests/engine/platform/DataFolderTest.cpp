#include "engine/platform/DataFolder.hpp"

#include "support/ScopedEnv.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <set>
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

// Two copies on one folder would each write their progress over the other's. The lock is per
// open file, so a second Lock in the same process stands for the second copy of the game.
TEST_F(DataFolderTest, OneLockAtATimeAndTheSecondIsToldWhyAndWhatToDo) {
    DataFolder::SetOverride(temp / "data");
    ASSERT_TRUE(DataFolder::Ensure("BinarySaveData"));
    std::optional<DataFolderLock> first(DataFolder::Lock());
    ASSERT_EQ(first->GetStatus(), DataFolderLock::Status::Held) << first->Error();

    // Another copy's write in flight: the refused copy must not remove it.
    temp.Write("data/BinarySaveData/.SaveData1.dat.tmp-a1B2c3", "half");
    const DataFolderLock second = DataFolder::Lock();
    EXPECT_EQ(second.GetStatus(), DataFolderLock::Status::TakenByAnother);
    EXPECT_NE(second.Error().find((temp / "data").string()), std::string::npos) << second.Error();
    EXPECT_NE(second.Error().find("--data-dir"), std::string::npos) << second.Error();
    EXPECT_TRUE(std::filesystem::exists(temp / "data" / "BinarySaveData" / ".SaveData1.dat.tmp-a1B2c3"));

    // The first copy ends (a kill ends it the same way): the next start takes the folder and
    // clears what the killed write left, in the folder and in its subfolders.
    first.reset();
    temp.Write("data/.settings.json.tmp-Qw3rty", "half");
    const DataFolderLock third = DataFolder::Lock();
    EXPECT_EQ(third.GetStatus(), DataFolderLock::Status::Held) << third.Error();
    EXPECT_EQ(TempFolder::Names(temp / "data"), (std::set<std::string>{".lock", "BinarySaveData"}));
    EXPECT_TRUE(TempFolder::Names(temp / "data" / "BinarySaveData").empty());
}

TEST_F(DataFolderTest, AFolderWithoutRoomForTheLockFileIsUnavailableNotTaken) {
    temp.Write("plain-file", "not a folder");
    DataFolder::SetOverride(temp / "plain-file");
    const DataFolderLock lock = DataFolder::Lock();
    EXPECT_EQ(lock.GetStatus(), DataFolderLock::Status::Unavailable);
    EXPECT_NE(lock.Error().find("plain-file"), std::string::npos) << lock.Error();
}
