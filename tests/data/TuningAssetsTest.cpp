/*
 * Feeds small hand-made tables to the game's loaders and checks how bad ones are turned away. The
 * helpers build JSON text that is valid except for the part a case replaces; the fixture writes it
 * into a temporary folder that serves as the asset root, and the loader must throw a
 * DataAssetError naming the asset and the member. Further tests cover the shop settings' fallback
 * and the translation of names and praise. Root, cache, shop settings, log and language are shared
 * state, so the fixture resets them between tests.
 */
#include "career/BikeUpgradeDataHelperMethods.hpp"
#include "career/ShopSettings.hpp"
#include "data/AIUpgradeData.hpp"
#include "data/AssetCache.hpp"
#include "data/CharacterData.hpp"
#include "data/FeedbackData.hpp"
#include "data/LootDropChances.hpp"
#include "data/ShopSettingsData.hpp"
#include "data/TrackData.hpp"
#include "data/VanityLoader.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/DataAssets.hpp"
#include "engine/platform/Translations.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The members stand without their braces so that a case can append one of its own. A member given
// twice takes the later value: with "upgradeBlocks": [4, 0] appended, the loader sees that list
// and not [4, 5].
constexpr const char* SHOP = R"("upgradeBlocks": [4, 5], "baseCost": [1, 2], "prUpgradePriceIncrease": [1, 1],
    "CCUpgradePrice": [9, 0], "upgradeWidth": [0.2, 0.2], "ccPenalty": [0.1, 0], "ccCoinMultiplier": 0.5,
    "videoCoinFactor": 3)";
constexpr const char* TICKET = R"({"ticketType": "Coins", "tickets": 1, "coinBase": 1, "coinMax": 15})";
constexpr const char* BIKE = R"({"ticketType": "CommonBike", "tickets": 1, "coinBase": 1, "coinMax": 1})";

// Each argument replaces one list while the defaults keep the others valid, so a case is refused
// for the list it sets. The dailyGacha list cannot be replaced and holds three coin tickets.
std::string Loot(const std::string& winGacha, const std::string& bikeRoll = std::string("[") + BIKE + "]",
                 const std::string& bikeTickets = R"([{"tickets": 1, "rarity": "COMMON"}])") {
    const std::string table = std::string("[") + TICKET + "," + TICKET + "," + TICKET + "]";
    return "{\"winGacha\": " + winGacha + ", \"dailyGacha\": " + table + ", \"bikeRoll\": " + bikeRoll +
           ", \"Cooldown\": 60, \"bikeTickets\": " + bikeTickets + "}";
}

// The first bike is fixed and valid, so the one under test sits at index 1, which is why the
// expected messages speak of bikes[1]. The fixed name A is also what the duplicate-name case
// collides with.
std::string Bikes(const std::string& second) {
    return R"({"bikes": [{"name": "A", "rarity": "COMMON", "unlockAtCC": 50, "shopSprite": "s", "sprites": ["a_run01"]},)" +
           second + "]}";
}

// Hides the table type behind one function signature, so that cases for different tables fit in
// one array. Nothing is loaded until the function is called, which must be after the case has
// written its file.
template <class T>
std::function<void()> Loads() {
    return [] { (void)T::FromAsset(DataAssets::Load(T::ASSET_NAME)); };
}

}  // namespace

class TuningAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataAssets::SetRoot(temp.Path());
        DataAssets::ClearCache();
        // Another test may have read the real table already; these cases read their own.
        ShopSettings::ResetForTests();
        Log::ClearRecent();
    }
    void TearDown() override {
        DataAssets::ClearCache();
        // The temporary root is given up while its folder still exists, since the fixture's
        // members are destroyed only after TearDown.
        DataAssets::SetRoot({});
        ShopSettings::ResetForTests();
        // The language chosen in the last test would otherwise carry over into whichever test runs
        // next.
        Translations::ResetForTests();
    }
    // A slash in the name becomes a subfolder: VanityItems/VanityLoader is written to
    // data/VanityItems/VanityLoader.json.
    void Write(const std::string& name, const std::string& json) const { temp.Write("data/" + name + ".json", json); }

    // GoogleTest builds a new fixture object for each test, so no test finds files written by
    // another.
    TempFolder temp;
};

// An opponent table with `count` rival characters, the last member of each given.
std::string Rivals(int count, const std::string& last, const std::string& letGo = "2", const std::string& easeMax = "0.03") {
    std::string rivals;
    // The rivals are all alike, so a bad value is in each of them and the error is expected at the
    // first, rivals[0].
    for (int i = 0; i < count; ++i) {
        rivals += std::string(i > 0 ? ", " : "") + R"({"character": "c", "groundOffset": 0.01, "airOffset": -0.02, )" +
                  R"("letGoErrorSteps": )" + letGo + R"(, "planWindowDegrees": 10, )" + last + "}";
    }
    // The two upgrade lists have one entry each because their lengths must match; otherwise that
    // error could come up in place of the one a rival case is after.
    return R"({"aiUpgradesPerTrack": [1], "aiUpgradeOffset": [0], "finalsUpgradeModifier": 2, "rivals": [)" + rivals +
           R"(], "easeAfterLosses": 3, "easePerLoss": 0.01, "finalsOffset": 0.02, "easeMax": )" + easeMax + "}";
}

TEST_F(TuningAssetsTest, ABadTableIsRefusedAtLoadNamingTheAssetAndTheMember) {
    const struct {
        const char* name;
        const char* asset;
        std::string json;
        std::function<void()> load;
        // A piece of the expected message, often with the rejected value or its limit, so that a
        // refusal for some other reason does not pass.
        const char* member;
    } cases[] = {
        {"a missing member", "ShopSettingsData", std::string("{") + R"("upgradeBlocks": [4], "baseCost": [1],
            "prUpgradePriceIncrease": [1], "CCUpgradePrice": [0], "upgradeWidth": [0.2], "ccCoinMultiplier": 0.5})",
         Loads<ShopSettingsData>(), "'ccPenalty' is missing"},
        {"a zero block count", "ShopSettingsData", std::string("{") + SHOP + R"(, "upgradeBlocks": [4, 0]})",
         Loads<ShopSettingsData>(), "'upgradeBlocks[1]' is 0"},
        {"no classes at all", "ShopSettingsData", std::string("{") + SHOP + R"(, "upgradeBlocks": []})",
         Loads<ShopSettingsData>(), "'upgradeBlocks' is empty"},
        {"a price array shorter than the classes", "ShopSettingsData",
         std::string("{") + SHOP + R"(, "baseCost": [1]})", Loads<ShopSettingsData>(), "'baseCost' has 1 entries"},
        {"a wrong type", "ShopSettingsData", std::string("{") + SHOP + R"(, "upgradeWidth": "wide"})",
         Loads<ShopSettingsData>(), "'upgradeWidth'"},
        {"a video that pays nothing more", "ShopSettingsData", std::string("{") + SHOP + R"(, "videoCoinFactor": 1})",
         Loads<ShopSettingsData>(), "'videoCoinFactor' is 1, should be at least 2"},
        {"a video worth more than riding", "ShopSettingsData", std::string("{") + SHOP + R"(, "videoCoinFactor": 6})",
         Loads<ShopSettingsData>(), "'videoCoinFactor' is 6, should be at most 5"},
        {"an empty opponent table", "AIUpgradeData",
         R"({"aiUpgradesPerTrack": [], "aiUpgradeOffset": [], "finalsUpgradeModifier": 2})", Loads<AIUpgradeData>(),
         "'aiUpgradesPerTrack' is empty"},
        {"offsets not matching the gains", "AIUpgradeData",
         R"({"aiUpgradesPerTrack": [1, 1], "aiUpgradeOffset": [0], "finalsUpgradeModifier": 2})",
         Loads<AIUpgradeData>(), "'aiUpgradeOffset' has 1 entries"},
        {"too few rival characters", "AIUpgradeData", Rivals(3, R"("handicap": 0)"), Loads<AIUpgradeData>(),
         "'rivals' needs a character for each of a normal track's four opponents"},
        {"a rival who never lets go on time", "AIUpgradeData", Rivals(4, R"("handicap": 0)", "40"),
         Loads<AIUpgradeData>(), "'rivals[0].letGoErrorSteps' is 40, outside 0..30"},
        {"a rival off the throttle too often", "AIUpgradeData", Rivals(4, R"("handicap": 101)"),
         Loads<AIUpgradeData>(), "'rivals[0].handicap' is 101"},
        {"easing that gives the track away", "AIUpgradeData", Rivals(4, R"("handicap": 0)", "2", "0.5"),
         Loads<AIUpgradeData>(), "'easeMax' is 0.5"},
        {"a maximum below the minimum", "TrackData",
         R"({"baseTrackLength": {"min": 10, "max": 9}, "extraLengthPerCC": 0, "extraFlatTerrainPerCC": 0,
             "finalsMultiplier": 2})",
         Loads<TrackData>(), "member 'baseTrackLength.max' is 9"},
        {"an empty crate table", "LootDropChances", Loot("[]"), Loads<LootDropChances>(), "'winGacha' is empty"},
        {"an unknown ticket type", "LootDropChances",
         Loot(R"([{"ticketType": "Gems", "tickets": 1, "coinBase": 1, "coinMax": 1}])"), Loads<LootDropChances>(),
         "'winGacha[0].ticketType' should be one of Coins, RollBike"},
        {"nothing left for a re-roll", "LootDropChances",
         Loot(std::string(R"([{"ticketType": "Coins", "tickets": 0, "coinBase": 1, "coinMax": 1},)") + TICKET + "," +
              TICKET + "]"),
         Loads<LootDropChances>(), "'winGacha' needs tickets outside entries 1 and 2"},
        {"a bike roll that rolls again", "LootDropChances",
         Loot(std::string("[") + TICKET + "]", R"([{"ticketType": "RollBike", "tickets": 1, "coinBase": 0, "coinMax": 0}])"),
         Loads<LootDropChances>(), "'bikeRoll[0].ticketType'"},
        {"opponent rarities without tickets", "LootDropChances",
         Loot(std::string("[") + TICKET + "]", std::string("[") + BIKE + "]", R"([{"tickets": 0, "rarity": "RARE"}])"),
         Loads<LootDropChances>(), "'bikeTickets' has no tickets"},
        {"too few opponent names", "CharacterData", R"({"_characterNames": ["A", "B", "C"]})", Loads<CharacterData>(),
         "'_characterNames' has 3 names"},
        {"no praise words", "FeedbackData", R"({"_feedbackText": []})", Loads<FeedbackData>(), "'_feedbackText' is empty"},
        {"two bikes of one name", "VanityItems/VanityLoader",
         Bikes(R"({"name": "A", "rarity": "RARE", "unlockAtCC": 50, "shopSprite": "s", "sprites": ["a_run01"]})"),
         Loads<VanityLoader>(), "\"A\" is used by another bike"},
        {"an unknown rarity", "VanityItems/VanityLoader",
         Bikes(R"({"name": "B", "rarity": "MYTHIC", "unlockAtCC": 50, "shopSprite": "s", "sprites": ["b_run01"]})"),
         Loads<VanityLoader>(), "member 'bikes[1].rarity' should be one of COMMON"},
        {"a bike without sprites", "VanityItems/VanityLoader",
         Bikes(R"({"name": "B", "rarity": "RARE", "unlockAtCC": 50, "shopSprite": "s", "sprites": []})"),
         Loads<VanityLoader>(), "'bikes[1].sprites' is empty"},
        {"a sprite outside the art folder", "VanityItems/VanityLoader",
         Bikes(R"({"name": "B", "rarity": "RARE", "unlockAtCC": 50, "shopSprite": "s", "sprites": ["b_run01", "../../b_run02"]})"),
         Loads<VanityLoader>(), "'bikes[1].sprites[1]'"},
        {"a shop picture by absolute path", "VanityItems/VanityLoader",
         Bikes(R"({"name": "B", "rarity": "RARE", "unlockAtCC": 50, "shopSprite": "/etc/s", "sprites": ["b_run01"]})"),
         Loads<VanityLoader>(), "'bikes[1].shopSprite'"},
    };
    // Failures here are recorded without stopping, so one bad case does not hide those after it,
    // and the case name in the output tells them apart.
    for (const auto& c : cases) {
        // Many cases in a row write the same asset, and a text cached from the one before would
        // hide the new file.
        DataAssets::ClearCache();
        Write(c.asset, c.json);
        // Only a DataAssetError counts as a refusal. An exception of another type leaves the loop,
        // failing the test with the remaining cases unrun.
        try {
            c.load();
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const DataAssetError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.asset), std::string::npos) << c.name << ": " << message;
            EXPECT_NE(message.find(c.member), std::string::npos) << c.name << ": " << message;
        }
    }
}

TEST_F(TuningAssetsTest, ABrokenShopTableIsLoggedOnceAndAFallbackKeepsTheModelSafe) {
    // The later list wins, so the first class has 0 blocks. That refuses the whole table,
    // including the usable 5 of the second class, which is why the total below is 1 and not 5.
    Write("ShopSettingsData", std::string("{") + SHOP + R"(, "upgradeBlocks": [0, 5]})");
    EXPECT_EQ(ShopSettings::TotalUpgradeLevels(), 1);
    // Level 3 is past the fallback's single level and must still give a usable number.
    EXPECT_FLOAT_EQ(BikeUpgradeDataHelperMethods::GetStartValueAtLevel(3), 0.8f);
    SaveState state;
    state.BIKE_UPGRADE_LEVEL = 4;
    // A division by zero in floating point would give infinity or NaN, and neither compares equal
    // to 0.8.
    EXPECT_FLOAT_EQ(BikeUpgradeDataHelperMethods::StatValue(state, SaveState::Keys::SPEED_UPGRADE), 0.8f)
        << "no division by a zero block count";
    // The settings have been needed several times by now, yet the failure may leave one line only.
    // SetUp emptied the log, so lines from other tests do not count.
    int lines = 0;
    for (const auto& line : Log::RecentLines()) lines += line.find("upgradeBlocks[0]") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(TuningAssetsTest, NamesAndPraiseAreTranslatedTerms) {
    // The two languages differ in both texts, so a result in English would show that the chosen
    // language was ignored.
    temp.Write("loc/en.json", R"({"RACER_ANN": "Ann", "FEEDBACK_NICE": "Nice!"})");
    temp.Write("loc/es.json", R"({"RACER_ANN": "Ana", "FEEDBACK_NICE": "¡Bien!"})");
    Translations::SetLanguage("es");
    CharacterData names;
    names._characterNames = {"RACER_ANN"};
    // A character name is itself the translation key and is looked up unchanged.
    EXPECT_EQ(names.CharacterNames(), (std::vector<std::string>{"Ana"}));
    FeedbackData praise;
    // The stored word lacks the prefix: NICE has to be found under FEEDBACK_NICE. With a single
    // word in the list, the random pick has one possible outcome.
    praise._feedbackText = {"NICE"};
    EXPECT_EQ(praise.RandomFeedbackText(), "¡Bien!");
}
