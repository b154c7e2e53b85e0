/*
 * Loads the game's real data tables through each type's own FromAsset and checks that they are
 * large and complete enough for the career mode. The fixture clears the asset cache around each
 * test, and Load then turns a type's asset name into a typed table. Many checks set lower limits,
 * so the tables may grow without breaking them. The last test joins tables and translation files,
 * looking up each name and praise word in three languages.
 */
#include "career/CCUtil.hpp"
#include "data/AIUpgradeData.hpp"
#include "data/CharacterData.hpp"
#include "data/FeedbackData.hpp"
#include "data/LootDropChances.hpp"
#include "data/ShopSettingsData.hpp"
#include "data/TrackData.hpp"
#include "data/VanityLoader.hpp"
#include "engine/platform/DataAssets.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>

// The shipped tables load with the game's own loaders, and their texts exist in every language.
class AuthoredCareerDataTest : public ::testing::Test {
protected:
    // A table cached by an earlier test, perhaps from another root folder, must not stand in for
    // the shipped one.
    void SetUp() override { DataAssets::ClearCache(); }
    void TearDown() override { DataAssets::ClearCache(); }

    template <class T>
    static T Load() {
        return T::FromAsset(DataAssets::Load(T::ASSET_NAME));
    }
    static nlohmann::json Translations(const char* code) {
        std::ifstream in(DataAssets::Root() / "loc" / (std::string(code) + ".json"));
        // If the file could not be opened, parse throws on the failed stream, so a missing
        // language fails the test instead of passing as an empty table.
        return nlohmann::json::parse(in);
    }
};

TEST_F(AuthoredCareerDataTest, TheTuningTablesLoadAndCoverFifteenClasses) {
    const ShopSettingsData shop = Load<ShopSettingsData>();
    EXPECT_EQ(shop.upgradeBlocks.size(), 15u);
    const AIUpgradeData ai = Load<AIUpgradeData>();
    EXPECT_GE(ai.aiUpgradesPerTrack.size(), shop.upgradeBlocks.size()) << "every class has its own opponent growth";
    EXPECT_GE(ai.rivals.size(), 4u) << "each opponent of a normal track rides in a character of its own";
    (void)Load<TrackData>();
    const LootDropChances loot = Load<LootDropChances>();
    int coinEntries = 0;
    // The comparison adds 1 for a coin entry and 0 otherwise, so this counts wheel entries, not
    // the tickets each one holds.
    for (const auto& ticket : loot.winGacha) coinEntries += ticket.ticketType == LootDropChances::TicketType::Coins;
    EXPECT_GE(coinEntries, 6) << "the race crate's wheel has six coin wedges";
    coinEntries = 0;
    for (const auto& ticket : loot.dailyGacha) coinEntries += ticket.ticketType == LootDropChances::TicketType::Coins;
    EXPECT_GE(coinEntries, 4) << "the timed crate's wheel has four coin wedges";
}

TEST_F(AuthoredCareerDataTest, TheCatalogueHasBikesOfEveryRarityWithRunJumpAndWinAnimations) {
    const VanityLoader catalogue = Load<VanityLoader>();
    EXPECT_GE(catalogue.bikes.size(), 16u);
    std::set<BikeRarity> rarities;
    for (const VanityItemBike& bike : catalogue.bikes) {
        rarities.insert(bike.rarity);
        BikeAnimationSet set;
        bike.AddSpritesToAnimator(set);
        // This has to stop the test on null, because the next line dereferences the same result.
        ASSERT_NE(set.Find("run"), nullptr) << bike.name;
        EXPECT_EQ(set.Find("run")->frames.size(), 4u) << bike.name;
        EXPECT_NE(set.Find("jump"), nullptr) << bike.name;
        EXPECT_NE(set.Find("win"), nullptr) << bike.name;
        // With the three names above found, a count of three means that no other animation was
        // added.
        EXPECT_EQ(set.animations.size(), 3u) << bike.name;
    }
    EXPECT_EQ(rarities.size(), 4u);
    EXPECT_EQ(catalogue.bikes.front().unlockAtCC, 50);
}

TEST_F(AuthoredCareerDataTest, EveryNameAndPraiseWordIsTranslatedInEveryLanguage) {
    const CharacterData names = Load<CharacterData>();
    const FeedbackData praise = Load<FeedbackData>();
    EXPECT_GE(names._characterNames.size(), 40u);
    EXPECT_GE(praise._feedbackText.size(), 12u);
    for (const char* code : {"en", "zh-Hans", "es"}) {
        const nlohmann::json table = Translations(code);
        for (const std::string& term : names._characterNames) EXPECT_TRUE(table.contains(term)) << code << ": " << term;
        for (const std::string& word : praise._feedbackText) {
            // Names are keys as they stand, while praise words are stored without the prefix, so
            // it is put in front for the lookup.
            EXPECT_TRUE(table.contains(FeedbackData::TERM_PREFIX.data() + word)) << code << ": " << word;
        }
    }
}
