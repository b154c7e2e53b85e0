/*
 * Starts the save system on prepared data folders and checks what it reads, mends, writes, keeps
 * aside or refuses to touch. A test puts bytes into the save file and then calls GetState(), which
 * loads them on first use; UseDataFolder drops the loaded state, so the next access acts like a
 * new start of the game. A file that is readable but has bad members is mended, one that cannot be
 * parsed is replaced by the default, and in both cases the original bytes are kept beside it.
 * Where the file cannot be opened or the shop table is damaged, the run goes on in memory and the
 * file is left alone. The save system, settings, caches and log are shared by the whole process,
 * so the fixture resets those it uses around each test.
 */
#include "career/SaveSystem.hpp"

#include "career/GrandPrix.hpp"
#include "career/ShopSettings.hpp"
#include "career/VanitySettings.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/DataAssets.hpp"
#include "engine/platform/DataFolder.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <functional>
#include <limits>
#include <map>

#include <set>
#include <regex>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// In the order the file has them. The file of a first run has exactly these members, and a full
// save adds the two maps after them.
const std::vector<std::string> SCALAR_MEMBERS = {
    "version",       "PLAYER_COINS",      "PLAYER_POINTS",     "PLAYER_NAME",
    "LEVELS_UNLOCKED", "BIKE_UPGRADE_LEVEL", "TRACK_AT_CC_UPGRADE", "SELECTED_BIKE",
    "VIDEO_TRY_BIKE", "TUTORIAL_COMPLETE", "LAST_TIMED_LOOTCRATE_TIMESTAMP", "SOUNDFX",
    "MUSIC", "COINS_FROM_RACE"};

std::vector<std::string> MemberNames(const std::string& text) {
    // The ordered variant keeps the members as they stand in the text. Plain nlohmann::json sorts
    // its keys, which would hide a wrong order.
    const auto json = nlohmann::ordered_json::parse(text);
    std::vector<std::string> names;
    for (const auto& item : json.items()) names.push_back(item.key());
    return names;
}

// A save that had to be mended leaves the file as it was beside the mended one, byte for byte.
void ExpectOriginalKeptAside(const std::filesystem::path& saveFolder, const std::string& original) {
    const std::set<std::string> names = TempFolder::Names(saveFolder);
    // An assert leaves only this helper, not the test that called it, and needs the helper to
    // return void.
    ASSERT_EQ(names.size(), 2u) << "the save and its original";
    ASSERT_TRUE(names.contains("SaveData1.dat"));
    // The set is sorted and the save's name is a prefix of the copy's name, so the save comes
    // first and the copy last.
    const std::string& aside = *names.rbegin();
    EXPECT_TRUE(aside.starts_with("SaveData1.dat.mended.original-")) << aside;
    EXPECT_EQ(TempFolder::Read(saveFolder / aside), original);
}

}  // namespace

class SaveSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The real tables: the range checks are read against them, whatever an earlier test left.
        DataAssets::SetRoot({});
        DataAssets::ClearCache();
        ShopSettings::ResetForTests();
        VanitySettings::ResetForTests();
        // Comes last, after the tables are back to the real ones, because a load reads its range
        // checks from them.
        UseDataFolder(temp / "data");
    }
    // Puts the process-wide state back for tests that do not use this fixture. The temp member is
    // destroyed only after this has run, so the folder is still there while the save system is
    // dropped.
    void TearDown() override {
        SaveSystem::ResetForTests();
        DataFolder::ClearOverride();
        DataAssets::SetRoot({});
        DataAssets::ClearCache();
        ShopSettings::ResetForTests();
        VanitySettings::ResetForTests();
    }
    // Points the game at a data folder as a fresh start of the game would find it.
    static void UseDataFolder(const std::filesystem::path& folder) {
        // The override is set before the reset, so the next instance finds the new folder.
        // Clearing the log makes RecentlyLogged speak about this start alone.
        DataFolder::SetOverride(folder);
        SaveSystem::ResetForTests();
        Log::ClearRecent();
    }
    static std::filesystem::path SaveFolder(const std::filesystem::path& data) { return data / "BinarySaveData"; }
    // Starts the game on a data folder in `folder` whose save file holds `content`; gives the save's folder.
    static std::filesystem::path StartWithSave(const TempFolder& folder, std::string_view content) {
        const auto saveFolder = SaveFolder(folder / "data");
        // Write takes a path relative to the temporary folder, hence the conversion. The file has
        // to be there before the game is pointed at the folder.
        folder.Write(saveFolder.lexically_relative(folder.Path()) / "SaveData1.dat", content);
        UseDataFolder(folder / "data");
        return saveFolder;
    }
    [[nodiscard]] std::filesystem::path SaveFile() const { return SaveFolder(temp / "data") / "SaveData1.dat"; }
    void WriteSave(std::string_view text) const { temp.Write(SaveFile().lexically_relative(temp.Path()), text); }

    TempFolder temp;
};

TEST_F(SaveSystemTest, TheFirstRunCreatesTheFolderAndADefaultFileWithoutTheMaps) {
    const SaveState& state = SaveSystem::Instance().GetState();
    EXPECT_TRUE(SaveSystem::Instance().IsLoadedFromDisk());
    EXPECT_EQ(state, SaveState{});
    EXPECT_EQ(state.PLAYER_NAME, "Player");
    ASSERT_EQ(state.UPGRADE_VALUES.size(), 4u);
    for (SaveState::Keys key : SaveState::ALL_KEYS) {
        // In memory the four keys exist with 20 zeros each, even though the file of a first run
        // leaves the maps out.
        EXPECT_EQ(state.UPGRADE_VALUES.at(key), std::vector<int>(20, 0)) << SaveState::KeyName(key);
    }
    EXPECT_TRUE(state.BIKES_UNLOCKED.empty());

    EXPECT_EQ(SaveSystem::GetDataPath(), SaveFile());
    ASSERT_TRUE(std::filesystem::exists(SaveFile()));
    EXPECT_EQ(MemberNames(TempFolder::Read(SaveFile())), SCALAR_MEMBERS);
}

TEST_F(SaveSystemTest, ASaveWritesEveryMemberInOrderOnOneLineAndReloadsTheSame) {
    SaveState& state = SaveSystem::Instance().GetState();
    state.PLAYER_COINS = 1234;
    state.PLAYER_NAME = "Ana";
    state.LEVELS_UNLOCKED = 9;
    state.TUTORIAL_COMPLETE = true;
    state.MUSIC = false;
    state.UPGRADE_VALUES[SaveState::Keys::SPIN_UPGRADE][3] = 5;
    state.BIKES_UNLOCKED["Red Devil"] = true;
    // The state passed in is a reference to the system's own one, so SetState has to cope with
    // being handed the object it already holds.
    SaveSystem::Instance().SetState(state, true);

    const std::string text = TempFolder::Read(SaveFile());
    EXPECT_EQ(text.find('\n'), std::string::npos) << "no indentation";
    std::vector<std::string> expected = SCALAR_MEMBERS;
    expected.insert(expected.end(), {"UPGRADE_VALUES", "BIKES_UNLOCKED"});
    EXPECT_EQ(MemberNames(text), expected);
    const auto json = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (const auto& item : json["UPGRADE_VALUES"].items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"SPEED_UPGRADE", "ACCEL_UPGRADE", "SPIN_UPGRADE", "BOOST_UPGRADE"}));
    EXPECT_EQ(json["UPGRADE_VALUES"]["SPIN_UPGRADE"][3], 5);
    EXPECT_EQ(json["BIKES_UNLOCKED"]["Red Devil"], true);
    // Comparing the whole folder also catches files under a name the test does not know.
    EXPECT_EQ(TempFolder::Names(SaveFolder(temp / "data")), std::set<std::string>{"SaveData1.dat"})
        << "the atomic write leaves no temporary file";

    // A copy, because the next line resets the save system that the reference points into.
    const SaveState saved = state;
    UseDataFolder(temp / "data");
    EXPECT_EQ(SaveSystem::Instance().GetState(), saved);
}

// A setting changed together with the progress (the rating popup's mark, say) goes to disk with it,
// so a restart finds the two in step.
TEST_F(SaveSystemTest, ASaveOfTheProgressAlsoWritesTheSettingsChangedSince) {
    SettingsStore::ResetForTests();
    SettingsStore::SetInt("Kestro_REVIEWED", 18);
    SaveState& state = SaveSystem::Instance().GetState();
    state.PLAYER_COINS += 18;
    SaveSystem::Instance().SetState(state, true);

    // Drops the values held in memory, so 18 can only come back from disk. If it had not been
    // written, the default of -1 would show.
    SettingsStore::ResetForTests();
    EXPECT_EQ(SettingsStore::GetInt("Kestro_REVIEWED", -1), 18);
    SettingsStore::ResetForTests();
}

TEST_F(SaveSystemTest, BothFileShapesLoadToTheSameState) {
    // The first text has no maps, as after a first run, and the second has them. Both must give
    // the same state, so a missing map reads as its default.
    for (const std::string& text : {SaveState{}.ToScalarJson(), SaveState{}.ToJson()}) {
        WriteSave(text);
        UseDataFolder(temp / "data");
        EXPECT_EQ(SaveSystem::Instance().GetState(), SaveState{}) << text;
    }
}

TEST_F(SaveSystemTest, MissingMembersKeepTheirDefaultsAndUnknownOnesAreWrittenBack) {
    const std::string text =
        R"({"PLAYER_COINS": 50, "FUTURE_FIELD": [1, {"a": null}], "version": "v0.1", "MUSIC": false, "ZED": "z"})";
    WriteSave(text);
    SaveState expected;
    expected.PLAYER_COINS = 50;
    expected.MUSIC = false;
    // Unknown members are kept as compact JSON text: the spaces inside the array are gone, and the
    // string keeps its quotes.
    expected.otherMembers = {{"FUTURE_FIELD", R"([1,{"a":null}])"}, {"ZED", R"("z")"}};
    EXPECT_EQ(SaveSystem::Instance().GetState(), expected) << "an older version reads as this one";
    EXPECT_EQ(TempFolder::Read(SaveFile()), text) << "loading alone does not rewrite the file";

    ASSERT_TRUE(SaveSystem::Instance().SaveStateToDisk());
    const auto json = nlohmann::json::parse(TempFolder::Read(SaveFile()));
    EXPECT_EQ(json["FUTURE_FIELD"], nlohmann::json::parse(R"([1, {"a": null}])")) << "kept on rewrite";
    EXPECT_EQ(json["ZED"], "z");
    // The version written is this build's own, whatever tag was read. Otherwise the file would
    // still claim v0.1 after a rewrite.
    EXPECT_EQ(json["version"], "v0.2");
    EXPECT_EQ(json["PLAYER_COINS"], 50);
}

// A newer build's save: this build goes on with it (its unknown members kept), but a copy of the
// file as the newer build wrote it is kept beside it before the first write, byte for byte.
TEST_F(SaveSystemTest, ASaveFromANewerVersionIsCopiedAsideBeforeThisVersionWritesIt) {
    // The parts of a version compare as numbers: 10 is above 2, so v0.10 is newer than v0.2,
    // although it sorts before it as text.
    const std::string text = R"({"version": "v0.10", "PLAYER_COINS": 70, "WALLET": {"pending": 30}})";
    WriteSave(text);
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, 70);
    EXPECT_TRUE(Log::RecentlyLogged("newer version (v0.10)"));
    EXPECT_TRUE(SaveSystem::Instance().CanWriteToDisk());
    // The copy exists after the load alone, so no later write can come before it.
    const std::set<std::string> names = TempFolder::Names(SaveFolder(temp / "data"));
    ASSERT_EQ(names.size(), 2u);
    const std::string& kept = *names.rbegin();
    EXPECT_TRUE(std::regex_match(kept, std::regex(R"(SaveData1\.dat\.from-v0\.10\.newer-\d{8}-\d{6})"))) << kept;
    EXPECT_EQ(TempFolder::Read(SaveFolder(temp / "data") / kept), text);

    ASSERT_TRUE(SaveSystem::Instance().SaveStateToDisk());
    EXPECT_EQ(nlohmann::json::parse(TempFolder::Read(SaveFile()))["WALLET"]["pending"], 30);
    UseDataFolder(temp / "data");
    // Called only to trigger the load. The file now carries v0.2, so it no longer counts as newer
    // and no second copy is made.
    static_cast<void>(SaveSystem::Instance().GetState());
    EXPECT_EQ(TempFolder::Names(SaveFolder(temp / "data")).size(), 2u) << "once written by this version, no more copies";
}

TEST(SaveVersionTest, OnlyALaterVersionTagCountsAsNewer) {
    struct Case {
        const char* tag;
        bool isNewer;
    };
    // The tags are measured against v0.2. Missing parts count as 0, so v0.2.0 is equal and v1 is
    // above it. A tag without the leading v, or with a part that is not a plain number, is not
    // newer, so such a save gets no copy.
    const Case cases[] = {{"v0.3", true},   {"v0.10", true},  {"v1", true},      {"v0.2.1", true},
                          {"v0.2", false},  {"v0.2.0", false}, {"v0.1.9", false}, {"v0", false},
                          {"", false},      {"0.3", false},   {"v0.3beta", false}, {"v-1", false},
                          {"v9.x", false},  {"v.3", false}};
    for (const Case& c : cases) EXPECT_EQ(SaveState::IsNewerVersion(c.tag), c.isNewer) << c.tag;
}

TEST_F(SaveSystemTest, SetStateWithoutSavingChangesOnlyMemory) {
    SaveState& state = SaveSystem::Instance().GetState();
    // GetState() above has already created the default file, so there is content to compare with.
    const std::string before = TempFolder::Read(SaveFile());
    state.PLAYER_COINS = 99;
    SaveSystem::Instance().SetState(state, false);
    EXPECT_EQ(TempFolder::Read(SaveFile()), before);
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, 99);

    ASSERT_TRUE(SaveSystem::Instance().SaveStateToDisk());
    UseDataFolder(temp / "data");
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, 99);
}

TEST_F(SaveSystemTest, ResetStateWritesAFullDefaultFile) {
    SaveSystem::Instance().GetState().PLAYER_COINS = 10;
    SaveSystem::Instance().ResetState();
    EXPECT_EQ(SaveSystem::Instance().GetState(), SaveState{});
    // Unlike the file of a first run, the one a reset writes has the maps too.
    EXPECT_EQ(TempFolder::Read(SaveFile()), SaveState{}.ToJson());
}

// Content that is not a JSON object of save members: the state starts over, the file is rewritten
// with the default, and the old bytes are kept beside it instead of being lost.
TEST_F(SaveSystemTest, AnUnreadableFileIsKeptAsideAndReplacedByTheDefault) {
    // Valid JSON filled up with spaces, so its size is the only reason to refuse it.
    std::string huge = R"({"PLAYER_COINS": 5)";
    huge.append(MAX_READ_BYTES, ' ');
    huge += "}";
    struct Case {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"an empty file", ""},
        {"truncated JSON", R"({"PLAYER_COINS": 12, "PLAYER_NA)"},
        {"not JSON", "PLAYER_COINS=12"},
        {"an array", "[1, 2, 3]"},
        {"a number", "42"},
        {"a string", "\"save\""},
        {"null", "null"},
        {"a file above the size limit", huge},
    };
    for (const Case& c : cases) {
        // A folder per case, so that the count of two files below holds for each of them.
        TempFolder folder;
        const auto saveFolder = StartWithSave(folder, c.content);

        EXPECT_EQ(SaveSystem::Instance().GetState(), SaveState{}) << c.name;
        EXPECT_TRUE(Log::RecentlyLogged("Could not serialize. Creating default state: ")) << c.name;
        EXPECT_EQ(TempFolder::Read(saveFolder / "SaveData1.dat"), SaveState{}.ToJson()) << c.name;

        const auto names = TempFolder::Names(saveFolder);
        ASSERT_EQ(names.size(), 2u) << c.name;
        const std::string kept = *names.rbegin();
        EXPECT_TRUE(std::regex_match(kept, std::regex(R"(SaveData1\.dat\.unreadable-\d{8}-\d{6})"))) << kept;
        // Compared inside EXPECT_TRUE, so a failure does not print the content, which is over the
        // read limit in the last case.
        EXPECT_TRUE(TempFolder::Read(saveFolder / kept) == c.content) << c.name << ": kept byte for byte";
        // Writing stays allowed because the old bytes already have a copy. A file that could not
        // be read at all blocks it instead.
        EXPECT_TRUE(SaveSystem::Instance().CanWriteToDisk()) << c.name;
    }
}

// A readable object with members of the wrong type: each bad member keeps its default, the rest is
// read, and the file is not treated as unreadable.
TEST_F(SaveSystemTest, MembersOfTheWrongTypeKeepTheirDefaultsAndTheRestIsRead) {
    using Check = std::function<void(const SaveState&)>;
    struct Case {
        const char* name;
        std::string content;
        Check check;
    };
    const std::vector<int> zeros(20, 0);
    const Case cases[] = {
        {"numbers as strings, one a whole number", R"({"PLAYER_COINS": "12", "PLAYER_POINTS": "12x", "LEVELS_UNLOCKED": 7})",
         [](const SaveState& s) {
             // A string counts as a number only if all of it is one: "12" gives 12, while "12x"
             // below leaves the default of 0.
             EXPECT_EQ(s.PLAYER_COINS, 12) << "the number it spells";
             EXPECT_EQ(s.PLAYER_POINTS, 0);
             EXPECT_EQ(s.LEVELS_UNLOCKED, 7);
         }},
        {"a fraction, out-of-range numbers, a whole float",
         R"({"PLAYER_COINS": 12.5, "PLAYER_POINTS": 1e30, "SELECTED_BIKE": 0.0, "VIDEO_TRY_BIKE": 4294967296,
             "TRACK_AT_CC_UPGRADE": -1e300})",
         [](const SaveState& s) {
             EXPECT_EQ(s.PLAYER_COINS, 12) << "cut toward zero";
             EXPECT_EQ(s.PLAYER_POINTS, SaveState::MAX_COINS) << "held at the end, then brought into range";
             EXPECT_EQ(s.SELECTED_BIKE, 0);
             // 4294967296 is 2 to the power of 32, and keeping only its low 32 bits would give 0.
             // It is held at the largest int first and then brought down to the last bike.
             EXPECT_EQ(s.VIDEO_TRY_BIKE, static_cast<int>(VanitySettings::Instance().LoadBikes(false).size()) - 1);
             EXPECT_EQ(s.TRACK_AT_CC_UPGRADE, 1);
         }},
        {"flags as numbers and null, a name as a number",
         R"({"TUTORIAL_COMPLETE": 1, "SOUNDFX": null, "PLAYER_NAME": 5, "MUSIC": false})",
         [](const SaveState& s) {
             // The number 1 is not taken for true. SOUNDFX below shows the same for null, with a
             // default of true.
             EXPECT_FALSE(s.TUTORIAL_COMPLETE);
             EXPECT_TRUE(s.SOUNDFX);
             EXPECT_EQ(s.PLAYER_NAME, "Player");
             EXPECT_FALSE(s.MUSIC);
         }},
        {"maps of the wrong shape", R"({"UPGRADE_VALUES": [1, 2], "BIKES_UNLOCKED": "all", "PLAYER_COINS": 3})",
         [](const SaveState& s) {
             EXPECT_EQ(s.UPGRADE_VALUES, SaveState::DefaultUpgradeValues());
             EXPECT_TRUE(s.BIKES_UNLOCKED.empty());
             EXPECT_EQ(s.PLAYER_COINS, 3);
         }},
        {"short, long and partly broken upgrade arrays, an unknown key, a missing key",
         R"({"UPGRADE_VALUES": {"SPEED_UPGRADE": [1, 2, 3], "ACCEL_UPGRADE": [1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,9],
             "SPIN_UPGRADE": [4, "x", 6], "FLY_UPGRADE": [7], "BOOST_UPGRADE": "none"}})",
         [&zeros](const SaveState& s) {
             using K = SaveState::Keys;
             // Values keep their positions and zeros fill the rest, so three given levels become 3
             // values and 17 zeros.
             std::vector<int> speed = zeros;
             speed[0] = 1, speed[1] = 2, speed[2] = 3;
             EXPECT_EQ(s.UPGRADE_VALUES.at(K::SPEED_UPGRADE), speed) << "padded to 20";
             // The input has 22 entries, more than the default 20, and none is cut.
             std::vector<int> accel(21, 1);
             accel.push_back(9);
             EXPECT_EQ(s.UPGRADE_VALUES.at(K::ACCEL_UPGRADE), accel) << "longer arrays are kept whole up to 100 levels";
             std::vector<int> spin = zeros;
             // The broken entry stays in its place as 0. Leaving it out would move the 6 to
             // another level.
             spin[0] = 4, spin[2] = 6;
             EXPECT_EQ(s.UPGRADE_VALUES.at(K::SPIN_UPGRADE), spin) << "a broken entry reads as 0";
             EXPECT_EQ(s.UPGRADE_VALUES.at(K::BOOST_UPGRADE), zeros);
             EXPECT_EQ(s.UPGRADE_VALUES.size(), 4u) << "unknown keys are ignored";
         }},
        {"a bike entry that is not a flag", R"({"BIKES_UNLOCKED": {"Red": true, "Blue": "yes", "Green": false}})",
         [](const SaveState& s) {
             // Blue is dropped rather than read as false, while a real false such as Green is
             // kept.
             EXPECT_EQ(s.BIKES_UNLOCKED, (std::map<std::string, bool>{{"Red", true}, {"Green", false}}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto saveFolder = StartWithSave(folder, c.content);

        c.check(SaveSystem::Instance().GetState());
        EXPECT_FALSE(Log::RecentlyLogged("Could not serialize")) << "the file is readable";
        EXPECT_TRUE(Log::RecentlyLogged("Save file '")) << "each bad member is reported";
        // A wrong type is enough for the original to be kept, since the mended file no longer
        // shows what stood there.
        ExpectOriginalKeptAside(saveFolder, c.content);
    }
}

TEST_F(SaveSystemTest, AFolderThatCannotBeMadeLeavesTheGameRunningInMemory) {
    // A folder cannot be made below a plain file, whatever rights the test runs with, so this
    // fails for root too.
    temp.Write("plain-file", "x");
    UseDataFolder(temp / "plain-file" / "data");
    SaveState& state = SaveSystem::Instance().GetState();
    EXPECT_EQ(state, SaveState{});
    EXPECT_TRUE(Log::RecentlyLogged((temp / "plain-file" / "data" / "BinarySaveData").string()));
    EXPECT_TRUE(Log::RecentlyLogged("in memory"));
    EXPECT_FALSE(SaveSystem::Instance().CanWriteToDisk());

    state.PLAYER_COINS = 40;
    SaveSystem::Instance().SetState(state, true);
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, 40) << "progress goes on in memory";
    // The write reports its failure, so a caller can tell the player, while the 40 coins above
    // stay in the state.
    EXPECT_FALSE(SaveSystem::Instance().SaveStateToDisk());
}

// Here the save file is a folder: it exists but cannot be read. Its content may be a good save
// written by another build, so nothing may replace it in this run.
TEST_F(SaveSystemTest, ASaveFileThatCannotBeOpenedIsNeverReplaced) {
    // Reading a folder as a file fails for root as well, which taking away read rights would not.
    std::filesystem::create_directories(SaveFile());
    temp.Write(SaveFile().lexically_relative(temp.Path()) / "inside", "precious");
    EXPECT_EQ(SaveSystem::Instance().GetState(), SaveState{});
    EXPECT_FALSE(SaveSystem::Instance().CanWriteToDisk());
    // Both ways to write are tried, a reset and a save, and neither may replace what stands at the
    // path.
    SaveSystem::Instance().ResetState();
    SaveSystem::Instance().GetState().PLAYER_COINS = 3;
    SaveSystem::Instance().SetState(SaveSystem::Instance().GetState(), true);
    EXPECT_TRUE(std::filesystem::is_directory(SaveFile()));
    EXPECT_EQ(TempFolder::Read(SaveFile() / "inside"), "precious");
}

TEST_F(SaveSystemTest, MembersOutsideTheGamesRangeAreBroughtIntoItAndTheOriginalKeptAside) {
    struct Case {
        const char* content;
        std::function<void(const SaveState&)> check;
    };
    // The checks compare with the game's own tables and constants where the limits come from
    // there, so changing a table does not break them. The last case takes the control characters
    // out of a name and keeps the printable ones around them: of an escape sequence, "[2J"
    // remains.
    const Case cases[] = {
        {R"({"PLAYER_COINS": -500, "PLAYER_POINTS": -1})",
         [](const SaveState& s) {
             EXPECT_EQ(s.PLAYER_COINS, 0);
             EXPECT_EQ(s.PLAYER_POINTS, 0);
         }},
        {R"({"PLAYER_COINS": 2147483647})", [](const SaveState& s) { EXPECT_EQ(s.PLAYER_COINS, SaveState::MAX_COINS); }},
        {R"({"LEVELS_UNLOCKED": -7, "TRACK_AT_CC_UPGRADE": 0})",
         [](const SaveState& s) {
             EXPECT_EQ(s.LEVELS_UNLOCKED, 1);
             EXPECT_EQ(s.TRACK_AT_CC_UPGRADE, 1);
         }},
        {R"({"LEVELS_UNLOCKED": 2147483647})", [](const SaveState& s) { EXPECT_EQ(s.LEVELS_UNLOCKED, GrandPrix::LAST_TRACK); }},
        {R"({"BIKE_UPGRADE_LEVEL": 1000})",
         [](const SaveState& s) { EXPECT_EQ(s.BIKE_UPGRADE_LEVEL, ShopSettings::TotalUpgradeLevels() - 1); }},
        {R"({"BIKE_UPGRADE_LEVEL": -3, "UPGRADE_VALUES": {"SPEED_UPGRADE": [-4, 100000]}})",
         [](const SaveState& s) {
             EXPECT_EQ(s.BIKE_UPGRADE_LEVEL, 0);
             const std::vector<int>& speed = s.UPGRADE_VALUES.at(SaveState::Keys::SPEED_UPGRADE);
             EXPECT_EQ(speed[0], 0);
             // Each slot has its own ceiling, the block size of its class: 100000 in slot 1 comes
             // down to upgradeBlocks[1].
             EXPECT_EQ(speed[1], ShopSettings::Data().upgradeBlocks[1]);
         }},
        {R"({"SELECTED_BIKE": 9999, "VIDEO_TRY_BIKE": -2})",
         [](const SaveState& s) {
             // Two rules apply in turn: 9999 is first held to the last bike, and since no bike is
             // listed as unlocked the selection then falls back to 0.
             EXPECT_EQ(s.SELECTED_BIKE, 0) << "held to the last bike, which is not owned";
             EXPECT_EQ(s.VIDEO_TRY_BIKE, 0);
         }},
        {R"({"LAST_TIMED_LOOTCRATE_TIMESTAMP": 1e13, "PLAYER_COINS": 1e308})",
         [](const SaveState& s) {
             EXPECT_EQ(s.LAST_TIMED_LOOTCRATE_TIMESTAMP, SaveState::MAX_TIMESTAMP_SECONDS);
             EXPECT_EQ(s.PLAYER_COINS, SaveState::MAX_COINS);
         }},
        {R"({"LEVELS_UNLOCKED": 2147483648, "TRACK_AT_CC_UPGRADE": 1e18})",
         [](const SaveState& s) {
             // 2147483648 is one above the largest int. Wrapped around it would be negative and
             // end at track 1, at the wrong end of the range.
             EXPECT_EQ(s.LEVELS_UNLOCKED, GrandPrix::LAST_TRACK) << "past int range, mended like 2147483647";
             EXPECT_EQ(s.TRACK_AT_CC_UPGRADE, GrandPrix::LAST_TRACK);
         }},
        {R"({"UPGRADE_VALUES": {"SPIN_UPGRADE": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,99]}})",
         [](const SaveState& s) {
             const std::vector<int>& spin = s.UPGRADE_VALUES.at(SaveState::Keys::SPIN_UPGRADE);
             // Slot 19 has no class of its own in the table, so the last block is its ceiling.
             EXPECT_EQ(spin[19], ShopSettings::Data().upgradeBlocks.back()) << "a slot past the last class too";
         }},
        {R"({"SELECTED_BIKE": 2, "BIKES_UNLOCKED": {}})",
         [](const SaveState& s) { EXPECT_EQ(s.SELECTED_BIKE, 0) << "a bike not owned is not ridden"; }},
        {R"({"PLAYER_NAME": "Ann\u001b[2J\u0007\u009b31m\u007f!"})",
         [](const SaveState& s) { EXPECT_EQ(s.PLAYER_NAME, "Ann[2J31m!"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        TempFolder folder;
        const auto saveFolder = StartWithSave(folder, c.content);

        c.check(SaveSystem::Instance().GetState());
        ExpectOriginalKeptAside(saveFolder, c.content);
        // The mended state is on disk at once: the next start reads it without mending again.
        const SaveState mended = SaveSystem::Instance().GetState();
        // A second mending would change the state or leave another copy beside the file. The two
        // checks below rule out both, so mending has to give values that pass its own rules.
        UseDataFolder(folder / "data");
        EXPECT_EQ(SaveSystem::Instance().GetState(), mended);
        EXPECT_EQ(TempFolder::Names(saveFolder).size(), 2u) << "no second copy";
    }
}

// Text the parser refuses spoils one member, not the file: the member is mended, everything else
// read, and the file as it was kept aside.
TEST_F(SaveSystemTest, AStringThatIsNotUtf8MendsThatMemberOnly) {
    struct Case {
        const char* name;
        std::string content;
        std::string playerName;
        std::map<std::string, bool> bikes;
    };
    // The replacement character U+FFFD in UTF-8.
    const std::string ff = "\xEF\xBF\xBD";
    // A lone surrogate escape becomes one replacement character, and raw bytes become one each: C0
    // AF ED A0 80 gives five, and the two bytes of the cut sequence give two. Control characters
    // are dropped without a replacement.
    const Case cases[] = {
        {"a lone high surrogate", R"({"PLAYER_NAME": "A\ud800B", "PLAYER_COINS": 40})", "A" + ff + "B", {}},
        {"a lone low surrogate", R"({"PLAYER_NAME": "\udc00", "PLAYER_COINS": 40})", ff, {}},
        {"a high surrogate before a plain escape", R"({"PLAYER_NAME": "\ud83d\u0041", "PLAYER_COINS": 40})",
         ff + "A", {}},
        {"raw bytes that are not UTF-8", "{\"PLAYER_NAME\": \"\xFF\xFE" "x\", \"PLAYER_COINS\": 40}",
         ff + ff + "x", {}},
        {"an overlong form and an encoded surrogate", "{\"PLAYER_NAME\": \"\xC0\xAF\xED\xA0\x80\", \"PLAYER_COINS\": 40}",
         ff + ff + ff + ff + ff, {}},
        {"a sequence cut short at the end of the string", "{\"PLAYER_NAME\": \"ab\xE2\x82\", \"PLAYER_COINS\": 40}",
         "ab" + ff + ff, {}},
        {"a raw control character", "{\"PLAYER_NAME\": \"A\tB\nC\", \"PLAYER_COINS\": 40}", "ABC", {}},
        {"a bike name", "{\"BIKES_UNLOCKED\": {\"Red\": true, \"B\xFFue\": true}, \"PLAYER_COINS\": 40}", "Player",
         {{"Red", true}, {"B" + ff + "ue", true}}},
    };
    // The coins stand after the broken text in these files, so reading 40 shows that parsing went
    // on past it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto saveFolder = StartWithSave(folder, c.content);

        const SaveState& state = SaveSystem::Instance().GetState();
        EXPECT_EQ(state.PLAYER_NAME, c.playerName);
        EXPECT_EQ(state.PLAYER_COINS, 40) << "the rest of the file is read";
        EXPECT_EQ(state.BIKES_UNLOCKED, c.bikes);
        EXPECT_FALSE(Log::RecentlyLogged("Could not serialize"));
        ExpectOriginalKeptAside(saveFolder, c.content);
    }
    // Well-formed text of every length and a proper surrogate pair pass untouched.
    const std::string good = R"({"PLAYER_NAME": "é中🏍\ud83c\udfcd"})";
    WriteSave(good);
    UseDataFolder(temp / "data");
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_NAME, "é中🏍🏍");
    EXPECT_EQ(TempFolder::Names(SaveFolder(temp / "data")).size(), 1u) << "nothing to mend";
}

// A damaged or hostile file cannot make every later save carry megabytes.
TEST_F(SaveSystemTest, OversizedNamesAndArraysAreCutToWhatASaveMayHold) {
    // The name limit falls between the two bytes of the é, so the whole character has to go and
    // one byte of the limit stays unused.
    std::string text = R"({"PLAYER_NAME": ")" + std::string(SaveState::MAX_NAME_BYTES - 1, 'a') + "é" +
                       std::string(10'000'000, 'b') + R"(", "UPGRADE_VALUES": {"SPEED_UPGRADE": [)";
    // The file comes to about 12 million bytes. It has to stay below MAX_READ_BYTES, or it would
    // be set aside as a whole and no member read.
    for (int level = 0; level < 1'000'000; ++level) text += level ? ",1" : "1";
    text += R"(]}, "BIKES_UNLOCKED": {")" + std::string(SaveState::MAX_BIKE_NAME_BYTES + 1, 'x') +
            R"(": true, "Red": true}})";
    WriteSave(text);
    const SaveState& state = SaveSystem::Instance().GetState();
    EXPECT_EQ(state.PLAYER_NAME, std::string(SaveState::MAX_NAME_BYTES - 1, 'a')) << "never half a character";
    EXPECT_EQ(state.UPGRADE_VALUES.at(SaveState::Keys::SPEED_UPGRADE).size(), SaveState::MAX_UPGRADE_LEVELS);
    // A bike name one byte too long loses its entry. It is not shortened, unlike the player's
    // name, since a cut key would name another bike.
    EXPECT_EQ(state.BIKES_UNLOCKED, (std::map<std::string, bool>{{"Red", true}}));
    EXPECT_LT(TempFolder::Read(SaveFile()).size(), 4000u) << "the mended save is small again";
    EXPECT_EQ(TempFolder::Names(SaveFolder(temp / "data")).size(), 2u) << "the original kept aside";
}

// A shop table that cannot be read stands in as one class: a save mended against it would lose
// every class and upgrade. The run keeps its progress in memory and never touches the file.
TEST_F(SaveSystemTest, ASaveIsNeverMendedOrWrittenAgainstAStandInShopTable) {
    const std::string text = R"({"PLAYER_COINS": 77, "BIKE_UPGRADE_LEVEL": 5,
        "UPGRADE_VALUES": {"SPEED_UPGRADE": [5,5,6,6,6,3]}})";
    WriteSave(text);
    TempFolder assets;
    // Broken JSON, a value of the wrong type and an empty file: three ways for the table to fail.
    // The passes share one save file, which works only because none of them may change it.
    for (const char* damage : {"{ not json", R"({"upgradeBlocks": "many"})", ""}) {
        SCOPED_TRACE(damage);
        assets.Write("data/ShopSettingsData.json", damage);
        DataAssets::SetRoot(assets.Path());
        DataAssets::ClearCache();
        // The table is dropped before the save system starts again, so the load meets the damaged
        // one and not the values of the pass before.
        ShopSettings::ResetForTests();
        UseDataFolder(temp / "data");

        EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, 77);
        EXPECT_FALSE(SaveSystem::Instance().CanWriteToDisk());
        EXPECT_TRUE(Log::RecentlyLogged("ShopSettingsData.json"));
        SaveSystem::Instance().GetState().PLAYER_COINS = 90;
        EXPECT_FALSE(SaveSystem::Instance().SaveStateToDisk());
        // A reset asks for a default file, and even that must not replace the save while writing
        // is off.
        SaveSystem::Instance().ResetState();
        EXPECT_EQ(TempFolder::Read(SaveFile()), text) << "the file is as it was";
        EXPECT_EQ(TempFolder::Names(SaveFolder(temp / "data")).size(), 1u) << "nothing kept aside or written";
    }
    DataAssets::SetRoot({});
    DataAssets::ClearCache();
    ShopSettings::ResetForTests();
    UseDataFolder(temp / "data");
    EXPECT_EQ(SaveSystem::Instance().GetState().BIKE_UPGRADE_LEVEL, 5) << "with the table repaired the career is whole";
    EXPECT_EQ(SaveSystem::Instance().GetState().UPGRADE_VALUES.at(SaveState::Keys::SPEED_UPGRADE)[5], 3);
}

TEST_F(SaveSystemTest, ASaveNestedTooDeeplyIsKeptAsideAsUnreadable) {
    // The brackets are balanced and sit in an unknown member, so depth alone makes the file
    // unreadable. It is then not mended member by member, and the 5 coins are not read either.
    const std::string deep = R"({"PLAYER_COINS": 5, "x": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    WriteSave(deep);
    EXPECT_EQ(SaveSystem::Instance().GetState(), SaveState{});
    EXPECT_TRUE(Log::RecentlyLogged("nested deeper than"));
    const std::set<std::string> names = TempFolder::Names(SaveFolder(temp / "data"));
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(TempFolder::Read(SaveFolder(temp / "data") / *names.rbegin()), deep);
}

TEST(CoinArithmeticTest, AddingCoinsStaysWithinZeroAndTheCeiling) {
    EXPECT_EQ(SaveState::AddCoins(10, 5), 15);
    EXPECT_EQ(SaveState::AddCoins(SaveState::MAX_COINS, 1), SaveState::MAX_COINS);
    // The plain sum does not fit in an int, and signed overflow is undefined in C++, so the sum
    // has to be limited without computing it in an int.
    EXPECT_EQ(SaveState::AddCoins(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()), SaveState::MAX_COINS);
    // 3 - 10 = -7 is held at 0, so taking away more than there is leaves no debt.
    EXPECT_EQ(SaveState::AddCoins(3, -10), 0);
}

// A file-size limit fails the write as a full disk does.
TEST_F(SaveSystemTest, AFullDiskKeepsTheOldSaveAndTheFailureStandsUntilASaveSucceeds) {
    WriteSave(R"({"PLAYER_COINS": 77})");
    SaveSystem::Instance().GetState().PLAYER_COINS = 500;
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write return an error, which the save system can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit goes down to 16 bytes, fewer than the save needs. The hard limit stays,
    // so the old value can be set again without special rights.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result and the message are stored, and the limit is lifted before the first check,
    // because output of the test itself to a file would run into the same limit.
    const FileResult failed = SaveSystem::Instance().SaveStateToDisk();
    const std::string error = SaveSystem::Instance().LastWriteError();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(failed);
    EXPECT_NE(error.find("SaveData1.dat"), std::string::npos) << error;
    // The old bytes are still there because the new content never took the file's place, and the
    // folder check below shows that no partial file was left.
    EXPECT_EQ(TempFolder::Read(SaveFile()), R"({"PLAYER_COINS": 77})");
    EXPECT_EQ(TempFolder::Names(SaveFolder(temp / "data")), std::set<std::string>{"SaveData1.dat"});

    ASSERT_TRUE(SaveSystem::Instance().SaveStateToDisk());
    // The error stays readable after a failed write and is emptied by the next one that succeeds.
    EXPECT_EQ(SaveSystem::Instance().LastWriteError(), "");
}

// A pipe would hang the start for ever; it is refused at once, never replaced, and every save of the
// run says it was not saved.
TEST_F(SaveSystemTest, APipeAsTheSaveFileIsRefusedAtOnceAndKept) {
    std::filesystem::create_directories(SaveFolder(temp / "data"));
    // Opening a pipe for reading waits until someone writes to it. The alarm around the load ends
    // the process after ten seconds instead of leaving the test run hanging, and alarm(0) cancels
    // it once the load has returned.
    ASSERT_EQ(::mkfifo(SaveFile().c_str(), 0600), 0);
    ::alarm(10);
    EXPECT_EQ(SaveSystem::Instance().GetState(), SaveState{});
    ::alarm(0);
    EXPECT_FALSE(SaveSystem::Instance().CanWriteToDisk());
    EXPECT_TRUE(Log::RecentlyLogged("not a regular file"));
    SaveSystem::Instance().GetState().PLAYER_COINS = 9;
    EXPECT_FALSE(SaveSystem::Instance().SaveStateToDisk());
    EXPECT_NE(SaveSystem::Instance().LastWriteError().find("Not saved"), std::string::npos);
    // The refused writes above must not have put a regular file in the pipe's place.
    EXPECT_TRUE(std::filesystem::is_fifo(SaveFile()));
}

TEST_F(SaveSystemTest, ASaveFileThatIsALinkIsReadAndWrittenThroughTheLink) {
    // The real file lies outside the save folder, as with a folder that is synchronised elsewhere.
    const auto real = temp.Write("synced/my-save.dat", R"({"PLAYER_COINS": 31})");
    std::filesystem::create_directories(SaveFolder(temp / "data"));
    std::filesystem::create_symlink(real, SaveFile());
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, 31);
    SaveSystem::Instance().GetState().PLAYER_COINS = 32;
    ASSERT_TRUE(SaveSystem::Instance().SaveStateToDisk());
    // Moving a new file onto the link's own path would replace the link and leave the real file
    // with the old coins. The write has to go to the link's target.
    EXPECT_TRUE(std::filesystem::is_symlink(SaveFile()));
    UseDataFolder(temp / "data");
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, 32);
    // The target's folder holds only the save again, so nothing used for writing it stays behind
    // there.
    EXPECT_EQ(TempFolder::Names(temp / "synced"), std::set<std::string>{"my-save.dat"});
}
