/*
 * Checks how the bike catalogue is loaded, ordered and unlocked, how sprite names become
 * animations, and how bikes reach the racers of a championship. The catalogue tests write a small
 * JSON asset during set-up, load it through the VanitySettings singleton, then compare the result
 * with the save in memory or on disk. The animation tests build one bike by hand and need no
 * catalogue entry. Several tests pick bikes by index, so they depend on the sorted order that the
 * first test pins down.
 */
#include "career/VanitySettings.hpp"
#include "CareerFixture.hpp"

#include <gtest/gtest.h>

namespace {

// The authored order is deliberately unsorted and holds two ties: Dusty with Pip, and Comet with
// Drift. Changing an entry's class or rarity moves the indices used by the tests below.
constexpr std::string_view CATALOGUE = R"({"bikes": [
    {"name": "Comet",  "rarity": "RARE",   "unlockAtCC": 100, "shopSprite": "s", "sprites": ["comet_run01"]},
    {"name": "Blaze",  "rarity": "EPIC",   "unlockAtCC": 50,  "shopSprite": "s", "sprites": ["blaze_run01"]},
    {"name": "Dusty",  "rarity": "COMMON", "unlockAtCC": 50,  "shopSprite": "s", "sprites": ["dusty_run01"]},
    {"name": "Drift",  "rarity": "RARE",   "unlockAtCC": 100, "shopSprite": "s", "sprites": ["drift_run01"]},
    {"name": "Pip",    "rarity": "COMMON", "unlockAtCC": 50,  "shopSprite": "s", "sprites": ["pip_run01"]}
]})";

std::vector<std::string> Names(const std::vector<std::shared_ptr<VanityItemBike>>& bikes) {
    std::vector<std::string> names;
    for (const auto& bike : bikes) names.push_back(bike->name);
    return names;
}

struct Built {
    std::string name;
    std::vector<std::string> frames;
    float framesPerSecond;
    bool loops;
};

// Runs the grouping for one bike and returns the resulting animations in the order they were
// added. The values are copied into Built because the animation set is local and ends with this
// call. Every caller also gets two checks for free: the set lists all sprites in input order, even
// a skipped one, and each animation has priority 0.
std::vector<Built> Animations(const std::vector<std::string>& sprites) {
    VanityItemBike bike;
    // The sprite names passed in start with this name and an underscore, so bike7_run01 yields the
    // animation run.
    bike.name = "bike7";
    bike.sprites = sprites;
    BikeAnimationSet set;
    bike.AddSpritesToAnimator(set);
    EXPECT_EQ(set.allSprites, sprites);
    std::vector<Built> built;
    for (const auto& animation : set.animations) {
        EXPECT_EQ(animation.priority, 0);
        built.push_back({animation.name, animation.frames, animation.framesPerSecond, animation.loops});
    }
    return built;
}

}  // namespace

class VanitySettingsTest : public CareerTest {
protected:
    void SetUp() override {
        CareerTest::SetUp();
        WriteAsset("VanityItems/VanityLoader", CATALOGUE);
    }
};

// Class 50 comes before 100, and within a class COMMON comes before RARE or EPIC. Blaze is EPIC
// yet precedes the RARE Comet, because class outranks rarity. Ties keep the authored order.
TEST_F(VanitySettingsTest, TheCatalogueIsOrderedByClassThenRarityThenAsAuthored) {
    EXPECT_EQ(Names(VanitySettings::Instance().LoadBikes(false)),
              (std::vector<std::string>{"Dusty", "Pip", "Blaze", "Comet", "Drift"}));
}

TEST_F(VanitySettingsTest, AFreshSaveOwnsExactlyTheFirstBikeAndOwnershipComesFromTheSave) {
    const auto& bikes = VanitySettings::Instance().LoadBikes(false);
    EXPECT_TRUE(bikes[0]->unlocked);
    for (std::size_t i = 1; i < bikes.size(); ++i) EXPECT_FALSE(bikes[i]->unlocked) << bikes[i]->name;
    // Locked bikes have no entry at all, so the whole map is compared and not just Dusty's value.
    EXPECT_EQ(StateOnDisk().BIKES_UNLOCKED, (std::map<std::string, bool>{{"Dusty", true}}));

    // These edits touch only the state in memory. Loading with true then has to take ownership
    // from it again, and an entry stored as false must count as locked just like a missing one.
    State().BIKES_UNLOCKED["Drift"] = true;
    State().BIKES_UNLOCKED["Comet"] = false;
    const auto& reloaded = VanitySettings::Instance().LoadBikes(true);
    EXPECT_EQ(Names(reloaded)[4], "Drift");
    EXPECT_TRUE(reloaded[4]->unlocked);
    EXPECT_FALSE(reloaded[3]->unlocked) << "stored as false";
}

TEST_F(VanitySettingsTest, UnlockingABikeMarksItAndWritesItAtOnce) {
    const auto& bikes = VanitySettings::Instance().LoadBikes(false);
    VanitySettings::Instance().UnlockBike(*bikes[2]);
    EXPECT_TRUE(bikes[2]->unlocked);
    // The test itself never saves, so the entry can only be on disk if unlocking wrote it. Index 2
    // is Blaze in sorted order.
    EXPECT_TRUE(StateOnDisk().BIKES_UNLOCKED.at("Blaze"));
}

TEST_F(VanitySettingsTest, SpritesAreGroupedIntoAnimationsByName) {
    const auto built = Animations({"bike7_run01", "bike7_run02", "bike7_run03", "bike7_jump01", "bike7_jump02",
                                   "bike7_win01 (copy)", "bike7_win02", "bike7_flip01", "bike7_flip02"});
    ASSERT_EQ(built.size(), 4u);
    EXPECT_EQ(built[0].name, "run");
    // Three run frames become four: the middle one is repeated at the end, so the loop swings 1,
    // 2, 3, 2 and back to 1.
    EXPECT_EQ(built[0].frames, (std::vector<std::string>{"bike7_run01", "bike7_run02", "bike7_run03", "bike7_run02"}));
    EXPECT_FLOAT_EQ(built[0].framesPerSecond, 8);
    EXPECT_TRUE(built[0].loops);
    EXPECT_EQ(built[1].name, "jump");
    EXPECT_EQ(built[1].frames.size(), 2u);
    EXPECT_FLOAT_EQ(built[1].framesPerSecond, 12);
    EXPECT_FALSE(built[1].loops);
    EXPECT_EQ(built[2].name, "win") << "the name ends at the first blank";
    EXPECT_FLOAT_EQ(built[2].framesPerSecond, 6);
    EXPECT_TRUE(built[2].loops);
    EXPECT_EQ(built[3].name, "flip");
    EXPECT_FLOAT_EQ(built[3].framesPerSecond, 60);
    EXPECT_FALSE(built[3].loops);
}

TEST_F(VanitySettingsTest, AFirstFrameNumberedZeroClosesAnEmptyUnnamedGroupFirst) {
    // With numbering from 00 the jump group still gets both frames, but it sits at index 1 behind
    // the empty group.
    const auto built = Animations({"bike7_jump00", "bike7_jump01"});
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(built[0].name, "");
    EXPECT_TRUE(built[0].frames.empty());
    EXPECT_EQ(built[1].name, "jump");
    EXPECT_EQ(built[1].frames.size(), 2u);
}

TEST_F(VanitySettingsTest, ASpriteWithoutAFrameNumberIsSkippedWithALogLine) {
    const auto built = Animations({"bike7_jump01", "bike7_jumpXY", "bike7_jump02"});
    ASSERT_EQ(built.size(), 1u) << "the grouping goes on as if the sprite were not there";
    EXPECT_EQ(built[0].frames, (std::vector<std::string>{"bike7_jump01", "bike7_jump02"}));
    // The expected text ends before the exception's own wording, which is left open.
    EXPECT_TRUE(Log::RecentlyLogged("Skipping sprite bike7_jumpXY. Exception: "));
}

TEST_F(VanitySettingsTest, ARunOfFewerThanThreeFramesKeepsItsFramesWithALogLine) {
    // Two frames are too few for the back-and-forth sequence, so they stay as given, while the
    // speed and looping of a run still apply.
    const auto built = Animations({"bike7_run01", "bike7_run02"});
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].frames, (std::vector<std::string>{"bike7_run01", "bike7_run02"}));
    EXPECT_FLOAT_EQ(built[0].framesPerSecond, 8);
    EXPECT_TRUE(built[0].loops);
    EXPECT_TRUE(Log::RecentlyLogged("Could not crate run animation for bike7. Check the sprites are named correctly: "));
}

TEST_F(VanitySettingsTest, OpponentsGetBikesButNoTrailOrSpinAndTheChampionshipDressesThem) {
    // The loot table gives tickets to COMMON bikes only, which makes the random draw predictable
    // in rarity: each opponent can get Dusty or Pip, but not Blaze, Comet or Drift.
    WriteAsset("LootDropChances", R"({
        "winGacha": [{"ticketType": "Coins", "tickets": 1, "coinBase": 1, "coinMax": 1}],
        "dailyGacha": [{"ticketType": "Coins", "tickets": 0, "coinBase": 1, "coinMax": 1},
                       {"ticketType": "Coins", "tickets": 0, "coinBase": 1, "coinMax": 1},
                       {"ticketType": "Coins", "tickets": 1, "coinBase": 1, "coinMax": 1}],
        "bikeRoll": [{"ticketType": "CommonBike", "tickets": 1, "coinBase": 1, "coinMax": 1}],
        "Cooldown": 60,
        "bikeTickets": [{"tickets": 1, "rarity": "COMMON"}]
    })");
    MakeWorld();
    LevelController& championship = Championship();
    VanitySettings::Instance().CreateRandomAIVanity();
    const auto& sets = VanitySettings::Instance().GetAIVanity();
    for (std::size_t i = 0; i < 4; ++i) {
        // Asserted rather than expected, since the next line dereferences the bike.
        ASSERT_NE(sets[i].bike, nullptr);
        EXPECT_EQ(sets[i].bike->rarity, BikeRarity::COMMON) << sets[i].bike->name;
        EXPECT_EQ(sets[i].trail, nullptr);
        EXPECT_EQ(sets[i].spin, nullptr);
    }
    EXPECT_EQ(sets[4].bike, nullptr);
    // Counts opponents only. The player may stand anywhere in the race list, so the list position
    // cannot serve as an index into the sets.
    std::size_t opponent = 0;
    for (const auto& racer : championship.GetAIInfoForRace()) {
        if (!racer->isPlayer) {
            EXPECT_EQ(racer->vanity.bike, sets[opponent].bike) << "opponents are dressed in list order";
            ++opponent;
        }
    }

    const auto& bikes = VanitySettings::Instance().LoadBikes(false);
    VanitySettings::Instance().UpdatePlayerVanityBike(bikes[2]);
    EXPECT_EQ(championship.GetPlayerInfo()->vanity.bike, bikes[2]);
}
