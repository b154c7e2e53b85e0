/*
 * Checks that settings survive a quit and a new start only by way of settings.json, and that bad
 * values and bad files do no harm. The store is static state shared by the whole process, so the
 * fixture points the data folder at a temporary one and resets the store around each test. Tests
 * set values, call Save, then Restart to forget memory, so that later reads must come from the
 * file. Tests that write settings.json by hand do so before the first access, because the store
 * loads the file then and not at the reset.
 */
#include "engine/platform/SettingsStore.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/DataFolder.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <string>

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataFolder::SetOverride(temp.Path());
        SettingsStore::ResetForTests();
        Log::ClearRecent();
    }
    // The store is reset while the override still stands, so no value of this test is left when
    // the data folder goes back to the usual one.
    void TearDown() override {
        SettingsStore::ResetForTests();
        DataFolder::ClearOverride();
    }
    // As if the game had quit and started again.
    static void Restart() { SettingsStore::ResetForTests(); }

    TempFolder temp;
};

TEST_F(SettingsStoreTest, ValuesSurviveARestartThroughTheFile) {
    SettingsStore::SetInt("CoinsFromRace", 120);
    SettingsStore::SetFloat("Volume", 0.35f);
    SettingsStore::SetString("PlayerTitle", "yes ✓");
    EXPECT_TRUE(SettingsStore::IsDirty());
    const FileResult saved = SettingsStore::Save();
    ASSERT_TRUE(saved) << saved.error;
    EXPECT_FALSE(SettingsStore::IsDirty());
    // Comparing the whole set of names also proves that saving leaves no temporary file behind.
    EXPECT_EQ(TempFolder::Names(temp.Path()), std::set<std::string>{"settings.json"});

    Restart();
    EXPECT_EQ(SettingsStore::GetInt("CoinsFromRace", -1), 120);
    // Exact equality is meant: the file must hold enough digits for 0.35f to come back as the same
    // float.
    EXPECT_EQ(SettingsStore::GetFloat("Volume", -1.f), 0.35f);
    EXPECT_EQ(SettingsStore::GetString("PlayerTitle"), "yes ✓");
}

TEST_F(SettingsStoreTest, MissingKeysAndOtherTypesReadAsTheDefault) {
    SettingsStore::SetString("name", "text");
    SettingsStore::SetFloat("ratio", 2.5f);
    SettingsStore::SetInt("count", 3);
    EXPECT_EQ(SettingsStore::GetInt("absent", 7), 7);
    EXPECT_EQ(SettingsStore::GetString("absent", "fallback"), "fallback");
    EXPECT_EQ(SettingsStore::GetInt("name", 7), 7);
    EXPECT_EQ(SettingsStore::GetInt("ratio", 7), 7) << "a float is not silently truncated";
    EXPECT_EQ(SettingsStore::GetString("count", "fallback"), "fallback");
    // Conversion goes one way only: 3 reads as 3.0f without loss, while 2.5 read as an int would
    // lose its half and gives the default.
    EXPECT_EQ(SettingsStore::GetFloat("count", 0.f), 3.f) << "an integer reads as a float";
    EXPECT_FALSE(SettingsStore::HasKey("absent"));
    EXPECT_TRUE(SettingsStore::HasKey("name"));
}

TEST_F(SettingsStoreTest, AHandEditedValueOfTheWrongTypeIsReportedOnce) {
    temp.Write("settings.json", R"({"CoinsFromRace": "lots", "Big": 9999999999})");
    EXPECT_EQ(SettingsStore::GetInt("CoinsFromRace", 0), 0);
    EXPECT_EQ(SettingsStore::GetInt("CoinsFromRace", 0), 0);
    // 9999999999 is valid JSON but above 2147483647, the largest 32-bit int, so it counts as
    // unreadable rather than wrapping round.
    EXPECT_EQ(SettingsStore::GetInt("Big", 5), 5) << "out of int range";
    int reports = 0;
    // Each comparison adds 0 or 1, so this counts lines that name the key; the two reads above
    // must have logged one between them.
    for (const auto& line : Log::RecentLines()) reports += line.find("'CoinsFromRace'") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(SettingsStoreTest, DeletingKeysReachesTheFile) {
    SettingsStore::SetInt("a", 1);
    SettingsStore::SetInt("b", 2);
    ASSERT_TRUE(SettingsStore::Save());
    Restart();
    // The first call after a restart is a delete, so it has to load the file before it changes
    // anything. Otherwise the next save would lose "b" as well.
    SettingsStore::DeleteKey("a");
    ASSERT_TRUE(SettingsStore::Save());
    Restart();
    EXPECT_FALSE(SettingsStore::HasKey("a"));
    EXPECT_EQ(SettingsStore::GetInt("b"), 2);
    SettingsStore::DeleteAll();
    ASSERT_TRUE(SettingsStore::Save());
    Restart();
    EXPECT_FALSE(SettingsStore::HasKey("b"));
}

TEST_F(SettingsStoreTest, NothingIsWrittenUntilSave) {
    SettingsStore::SetInt("a", 1);
    EXPECT_FALSE(std::filesystem::exists(temp / "settings.json"));
    Restart();
    EXPECT_FALSE(SettingsStore::HasKey("a")) << "unsaved changes are lost on a restart, as documented";
}

TEST_F(SettingsStoreTest, ANumberJsonCannotHoldIsRefused) {
    SettingsStore::SetFloat("ratio", 1.5f);
    // JSON has no notation for NaN or infinity. Both calls must leave the earlier 1.5 in place
    // rather than store something the file cannot carry.
    SettingsStore::SetFloat("ratio", std::numeric_limits<float>::quiet_NaN());
    SettingsStore::SetFloat("ratio", std::numeric_limits<float>::infinity());
    EXPECT_EQ(SettingsStore::GetFloat("ratio"), 1.5f);
}

TEST_F(SettingsStoreTest, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    // A parser that recurses once per bracket could run out of stack on 100000 levels, so such
    // depth has to be refused like any other corrupt content.
    const std::string tooDeep = "{\"b\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    // In order: an object cut off before its end, plain text, valid JSON whose root is not an
    // object, an empty file, and nesting that is too deep.
    const std::string cases[] = {"{\"a\": 1", "not json", "[1, 2]", "", tooDeep};
    for (const std::string& content : cases) {
        // A new folder for each case keeps the count of two files below exact.
        TempFolder folder;
        DataFolder::SetOverride(folder.Path());
        Restart();
        Log::ClearRecent();
        folder.Write("settings.json", content);

        // This first access triggers the load. Even for the cut-off object, which had already
        // named "a", nothing of the partial content may be used.
        EXPECT_FALSE(SettingsStore::HasKey("a")) << content;
        EXPECT_TRUE(Log::RecentlyLogged("corrupt")) << content;
        SettingsStore::SetInt("a", 5);
        ASSERT_TRUE(SettingsStore::Save()) << content;

        const auto names = TempFolder::Names(folder.Path());
        ASSERT_EQ(names.size(), 2u) << content;
        // The folder holds the new settings.json and the file set aside; this picks whichever of
        // the two is not settings.json.
        const std::string kept = *names.begin() == "settings.json" ? *names.rbegin() : *names.begin();
        EXPECT_TRUE(std::regex_match(kept, std::regex(R"(settings\.json\.corrupt-\d{8}-\d{6})"))) << kept;
        EXPECT_EQ(TempFolder::Read(folder / kept), content) << "the corrupt file is kept as it was";
        Restart();
        EXPECT_EQ(SettingsStore::GetInt("a"), 5) << content;
    }
}

TEST_F(SettingsStoreTest, ANestedMemberIsWrittenBackCompactSoTheFileDoesNotGrow) {
    const int depth = 60;
    const std::string nested = std::string(depth, '[') + "1" + std::string(depth, ']');
    const std::string content = "{\"deep\": " + nested + ", \"a\": 1}";
    temp.Write("settings.json", content);
    SettingsStore::SetInt("b", 2);
    ASSERT_TRUE(SettingsStore::Save());
    const std::string written = TempFolder::Read(temp / "settings.json");
    EXPECT_NE(written.find("\"deep\": " + nested), std::string::npos) << written;
    // The content is 9 + 121 + 9 = 139 characters, so the result must stay under 179. That leaves
    // room for "b" and line breaks between members, but a line for each of the 120 brackets would
    // go over it.
    EXPECT_LT(written.size(), content.size() + 40) << written;
    Restart();
    EXPECT_EQ(SettingsStore::GetInt("a"), 1);
    EXPECT_EQ(SettingsStore::GetInt("b"), 2);
}

TEST_F(SettingsStoreTest, ASaveIntoAFolderThatCannotExistFailsAndKeepsTheValues) {
    // A regular file stands where a parent folder would be needed, so the data folder cannot be
    // created below it.
    temp.Write("plain-file", "x");
    DataFolder::SetOverride(temp / "plain-file" / "data");
    Restart();
    SettingsStore::SetInt("a", 1);
    const FileResult result = SettingsStore::Save();
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("plain-file"), std::string::npos) << result.error;
    // Staying dirty after a failed save keeps the changes marked as unsaved, so a later save still
    // has something to write.
    EXPECT_TRUE(SettingsStore::IsDirty());
    EXPECT_EQ(SettingsStore::GetInt("a"), 1);
}
