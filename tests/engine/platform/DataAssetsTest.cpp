/*
 * Checks that JSON and text assets are found by name below the root's data folder, cached, and
 * read through typed members with errors that point to the culprit. Root, cache and recent log
 * lines are shared by the whole process, so the fixture points the root at a fresh folder and
 * empties the other two before a test. Tests write files first and load them afterwards, because a
 * loaded asset or a failure is remembered until ClearCache.
 */
#include "engine/platform/DataAssets.hpp"

#include "engine/core/Log.hpp"
#include "support/ScopedEnv.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

class DataAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataAssets::SetRoot(temp.Path());
        DataAssets::ClearCache();
        Log::ClearRecent();
    }
    void TearDown() override {
        // An empty path withdraws the root, so later tests do not look into a folder that belonged
        // to this fixture.
        DataAssets::SetRoot({});
        DataAssets::ClearCache();
    }
    static int LinesMentioning(std::string_view text) {
        int count = 0;
        // Counts lines and not occurrences: a line that holds the text twice adds one.
        for (const auto& line : Log::RecentLines()) count += line.find(text) != std::string::npos;
        return count;
    }
    // The message of the DataAssetError that `read` throws; empty when it throws none.
    static std::string ErrorOf(const std::function<void()>& read) {
        // An exception of another type passes through and fails the test, instead of looking like
        // a read without error.
        try {
            read();
        } catch (const DataAssetError& error) {
            return error.what();
        }
        return {};
    }

    TempFolder temp;
};

// Also the source of the wrong-type cases: "factors" has a fraction at index 1, and the third
// record of "levels" has no "price". The comment inside shows that assets may hold comments.
constexpr const char* SHOP = R"({
    // prices per engine class
    "totalUpgradeLevels": 3,
    "ratio": 1.5,
    "whole": 4.0,
    "title": "Shop",
    "enabled": true,
    "baseCost": [100, 200, 300],
    "factors": [1, 2.5],
    "names": ["a", "b"],
    "levels": [{"price": 10}, {"price": 20}, {"cost": 30}],
    "nested": {"inner": {"depth": 2}}
})";

TEST_F(DataAssetsTest, AnAssetIsReadByNameWithTypedMembers) {
    temp.Write("data/ShopSettingsData.json", SHOP);
    const DataAsset& shop = DataAssets::Load("ShopSettingsData");
    EXPECT_EQ(shop.Name(), "ShopSettingsData");
    EXPECT_EQ(shop.Int("totalUpgradeLevels"), 3);
    EXPECT_EQ(shop.Int("whole"), 4) << "a number without a fraction is an integer";
    EXPECT_EQ(shop.Float("ratio"), 1.5f);
    EXPECT_EQ(shop.Float("totalUpgradeLevels"), 3.f);
    EXPECT_EQ(shop.String("title"), "Shop");
    EXPECT_TRUE(shop.Bool("enabled"));
    EXPECT_EQ(shop.IntArray("baseCost"), (std::vector<int>{100, 200, 300}));
    EXPECT_EQ(shop.FloatArray("factors"), (std::vector<float>{1.f, 2.5f}));
    EXPECT_EQ(shop.StringArray("names"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(shop.ObjectArray("levels").at(1).Int("price"), 20);
    EXPECT_EQ(shop.Object("nested").Object("inner").Int("depth"), 2);
    EXPECT_TRUE(shop.Has("ratio"));
    EXPECT_FALSE(shop.Has("missing"));
    EXPECT_EQ(shop.MemberNames().front(), "totalUpgradeLevels") << "members come in file order";
}

TEST_F(DataAssetsTest, NamesWithFoldersFindNestedFilesAndTextAssetsLoadToo) {
    temp.Write("data/VanityItems/VanityLoader.json", R"({"count": 2})");
    // The literal is split after the byte order mark because "b", "a" and "d" are hex digits and
    // would otherwise extend the \xBF escape. The dots in the name matter too: ".txt" has to be
    // added to "2021.7.15", not put in place of ".15".
    temp.Write("data/2021.7.15.txt", "\xEF\xBB\xBF" "badname\r\nworse\n");
    EXPECT_EQ(DataAssets::Load("VanityItems/VanityLoader").Int("count"), 2);
    EXPECT_EQ(DataAssets::LoadText("2021.7.15"), "badname\r\nworse\n") << "the byte order mark is dropped";
}

TEST_F(DataAssetsTest, AnAssetIsReadOnceAndCachedForTheRun) {
    temp.Write("data/TrackData.json", R"({"length": 10})");
    const DataAsset& first = DataAssets::Load("TrackData");
    temp.Write("data/TrackData.json", R"({"length": 99})");
    const DataAsset& second = DataAssets::Load("TrackData");
    // Equal addresses show that the second call returned the cached object and not an equal copy.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.Int("length"), 10);
    // Neither reference is used from here on, since clearing the cache may end the objects they
    // refer to.
    DataAssets::ClearCache();
    EXPECT_EQ(DataAssets::Load("TrackData").Int("length"), 99) << "until the cache is cleared";
}

TEST_F(DataAssetsTest, TheRootComesFromSetRootThenTheEnvironment) {
    TempFolder other;
    other.Write("data/Only.json", "{}");
    ScopedEnv env("FLIPWHEEL_ASSET_DIR", other.Path().string());
    EXPECT_EQ(DataAssets::Root(), temp.Path()) << "SetRoot wins";
    DataAssets::SetRoot({});
    EXPECT_EQ(DataAssets::Root(), other.Path());
    std::string error;
    EXPECT_TRUE(DataAssets::TryLoad("Only", error)) << error;
}

TEST_F(DataAssetsTest, MissingAndMalformedAssetsGiveAnErrorNamingTheFileLoggedOnce) {
    temp.Write("data/Broken.json", "{\n  \"a\": 1,\n  \"b\": }\n");
    temp.Write("data/Listed.json", "[1, 2]");
    // Brackets nested 100000 deep would exhaust the stack of a parser that recurses per level; the
    // limit has to turn them into an ordinary error.
    temp.Write("data/Deep.json", "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
    struct Case {
        const char* name;
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        {"Absent", {"Absent.json", "does not exist"}},
        {"Broken", {"Broken.json", "line 3"}},
        {"Listed", {"Listed.json", "object"}},
        {"Deep", {"Deep.json", "nested deeper than 64 levels"}},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf([&] { (void)DataAssets::Load(c.name); });
        for (const std::string& mention : c.mentions) {
            EXPECT_NE(error.find(mention), std::string::npos) << c.name << ": " << error;
        }
        std::string tryError;
        EXPECT_FALSE(DataAssets::TryLoad(c.name, tryError)) << c.name;
        EXPECT_EQ(tryError, error) << "the failure is remembered, not read again";
        // Load and TryLoad have both failed by now, yet one line is expected. The count starts
        // from zero because SetUp cleared the recent lines.
        EXPECT_EQ(LinesMentioning(std::string(c.name) + ".json"), 1) << c.name;
    }
    const std::string missingText = ErrorOf([] { (void)DataAssets::LoadText("2021.7.15"); });
    EXPECT_NE(missingText.find("2021.7.15.txt"), std::string::npos) << missingText;
}

TEST_F(DataAssetsTest, AMissingMemberOrWrongTypeNamesTheAssetAndTheMember) {
    temp.Write("data/ShopSettingsData.json", SHOP);
    const DataAsset& shop = DataAssets::Load("ShopSettingsData");
    struct Case {
        const char* what;
        std::function<void()> read;
        const char* member;
    };
    // The quoted part is the full path from the asset's top level. A nested object therefore has
    // to know where it came from: at(2) of "levels" reports 'levels[2].price', not just 'price'.
    // For "factors", element 0 is the integer 1 and passes, so the error names index 1.
    const Case cases[] = {
        {"missing", [&] { (void)shop.Int("price"); }, "'price' is missing"},
        {"string as integer", [&] { (void)shop.Int("title"); }, "'title' should be an integer"},
        {"fraction as integer", [&] { (void)shop.Int("ratio"); }, "'ratio' should be an integer"},
        {"number as string", [&] { (void)shop.String("ratio"); }, "'ratio' should be a string"},
        {"number as bool", [&] { (void)shop.Bool("totalUpgradeLevels"); }, "'totalUpgradeLevels' should be true or false"},
        {"array element", [&] { (void)shop.IntArray("factors"); }, "'factors[1]' should be an integer"},
        {"scalar as array", [&] { (void)shop.FloatArray("ratio"); }, "'ratio' should be an array of numbers"},
        {"array as object", [&] { (void)shop.Object("levels"); }, "'levels' should be an object"},
        {"nested record", [&] { (void)shop.ObjectArray("levels").at(2).Int("price"); }, "'levels[2].price' is missing"},
        {"deeply nested", [&] { (void)shop.Object("nested").Object("inner").String("depth"); },
         "'nested.inner.depth' should be a string"},
        {"objects in array", [&] { (void)shop.ObjectArray("names"); }, "'names[0]' should be an object"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.read);
        EXPECT_NE(error.find("ShopSettingsData (data/ShopSettingsData.json)"), std::string::npos)
            << c.what << ": " << error;
        EXPECT_NE(error.find(c.member), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(DataAssetsTest, NamesThatLeaveTheDataFolderAreRefused) {
    // This file exists just outside the data folder, and ok.json inside it, so "../secret" and
    // "./ok" must fail for their form and not because nothing is there.
    temp.Write("secret.json", "{}");
    temp.Write("data/ok.json", "{}");
    for (const char* name : {"../secret", "/etc/passwd", "a/../../secret", "", "a//b", "./ok", "a\\b"}) {
        std::string error;
        EXPECT_FALSE(DataAssets::TryLoad(name, error)) << name;
        // The word "refused" tells a rejected name from a file that was looked for and not found.
        EXPECT_NE(error.find("refused"), std::string::npos) << name << ": " << error;
        EXPECT_THROW((void)DataAssets::LoadText(name), DataAssetError) << name;
    }
}
