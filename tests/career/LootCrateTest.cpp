/*
 * Draws prizes from loot crates built on small JSON tables and checks the bike or coins won, the
 * re-roll and the banking. A crate draws its prize while it is constructed, so the tables, the
 * class level and the random seed have to be in place before that. LootCrate(false) is the win
 * crate and LootCrate(true) the timed one, each with its own table. Save() then moves the prize
 * into the wallet and the career state. UseTables changes the tables within a test and drops what
 * was loaded from the earlier ones.
 */
#include "career/LootCrate.hpp"
#include "career/Wallet.hpp"
#include "CareerFixture.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/AssetLocator.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// Two commons and three rares at 50 CC, one rare at 150 CC; no epic or legendary bikes.
constexpr std::string_view CATALOGUE = R"({"bikes": [
    {"name": "Starter", "rarity": "COMMON", "unlockAtCC": 50,  "shopSprite": "s", "sprites": ["a_run01"]},
    {"name": "Second",  "rarity": "COMMON", "unlockAtCC": 50,  "shopSprite": "s", "sprites": ["a_run01"]},
    {"name": "RareA",   "rarity": "RARE",   "unlockAtCC": 50,  "shopSprite": "s", "sprites": ["a_run01"]},
    {"name": "RareB",   "rarity": "RARE",   "unlockAtCC": 50,  "shopSprite": "s", "sprites": ["a_run01"]},
    {"name": "RareC",   "rarity": "RARE",   "unlockAtCC": 50,  "shopSprite": "s", "sprites": ["a_run01"]},
    {"name": "RareLate","rarity": "RARE",   "unlockAtCC": 150, "shopSprite": "s", "sprites": ["a_run01"]}
]})";

// Doubled braces are how fmt writes a single one. The coin range defaults to 0 for entries where
// only the ticket matters.
std::string Entry(std::string_view type, int tickets, int coinBase = 0, int coinMax = 0) {
    return fmt::format(R"({{"ticketType": "{}", "tickets": {}, "coinBase": {}, "coinMax": {}}})", type, tickets, coinBase,
                       coinMax);
}

// Tables with entry 0 of each crate as given; the win crate's entries 1 and 2 and the timed
// crate's 0 and 1 are what a re-roll takes out.
std::string Tables(const std::string& winGacha, const std::string& dailyGacha) {
    // The only ticket is on CommonBike, so a RollBike prize is always a common. The RareBike
    // entries hold no tickets but give the duplicate value, and they differ so that a test can
    // tell which one was read: 7 or 20 to 160.
    const std::string bikeRoll = fmt::format("[{}, {}, {}]", Entry("CommonBike", 1, 10, 150), Entry("RareBike", 0, 7, 7),
                                             Entry("RareBike", 0, 20, 160));
    return fmt::format(R"({{"winGacha": {}, "dailyGacha": {}, "bikeRoll": {}, "Cooldown": 600,
                            "bikeTickets": [{{"tickets": 1, "rarity": "COMMON"}}]}})",
                       winGacha, dailyGacha, bikeRoll);
}

// A table whose only tickets are on one entry, placed where a re-roll of its crate leaves it.
std::string OneTicketTable(std::string_view type, bool daily = false) {
    // A re-roll removes entries 1 and 2 from the win table and 0 and 1 from the timed one, so the
    // ticket goes first or last to survive it.
    const std::string only = Entry(type, 1);
    const std::string none = Entry("Coins", 0, 5, 5);
    return daily ? fmt::format("[{}, {}, {}]", none, none, only) : fmt::format("[{}, {}, {}]", only, none, none);
}

}  // namespace

class LootCrateTest : public CareerTest {
protected:
    void SetUp() override {
        CareerTest::SetUp();
        WriteAsset("VanityItems/VanityLoader", CATALOGUE);
    }
    void UseTables(const std::string& json) {
        // The new file is written before the caches are dropped, so the next crate reads these
        // tables.
        WriteAsset("LootDropChances", json);
        LootCrate::ResetForTests();
        DataAssets::ClearCache();
    }
    // The prizes of many crates, each drawn with its own seed.
    template <class Make>
    static std::set<std::string> Prizes(Make make) {
        // The result is compared as a whole set: an expected prize that does not come up in the
        // forty draws fails the test just as an unexpected one does. A crate without a bike is
        // listed as "-", and a bike not yet owned comes with 0 coins.
        std::set<std::string> prizes;
        for (int seed = 1; seed <= 40; ++seed) {
            // The seed comes before make(), as the draw happens in the crate's constructor. Fixed
            // seeds give the same prizes on each run.
            Random::InitState(seed);
            const LootCrate crate = make();
            prizes.insert(fmt::format("{}:{}", crate.bikeLoot ? crate.bikeLoot->name : "-", crate.coins));
        }
        return prizes;
    }
};

TEST_F(LootCrateTest, BikeTicketsDrawFromTheCandidatesOfTheirRarityAndClass) {
    const struct {
        const char* name;
        const char* ticket;
        int level;
        std::set<std::string> prizes;
    } cases[] = {
        // The starter is owned from the first load; Second is the only common that can come up.
        {"two commons always give the second", "CommonBike", 0, {"Second:0"}},
        {"three rares give any of them, the last too", "RareBike", 0, {"RareA:0", "RareB:0", "RareC:0"}},
        {"four rares from 150 CC", "RareBike", 2, {"RareA:0", "RareB:0", "RareC:0", "RareLate:0"}},
        // The duplicate value is the last bikeRoll entry of the type, at the crate's level.
        {"no epic bike pays the epic duplicate value, which is 0 without an entry", "EpicBike", 0, {"-:0"}},
        {"a roll draws from the bike table", "RollBike", 0, {"Second:0"}},
    };
    for (const auto& c : cases) {
        UseTables(Tables(OneTicketTable(c.ticket), OneTicketTable(c.ticket, true)));
        // Level 2 is what brings the 150 CC bike into the draw; at level 0 only the 50 CC bikes
        // are candidates.
        State().BIKE_UPGRADE_LEVEL = c.level;
        EXPECT_EQ(Prizes([] { return LootCrate(false); }), c.prizes) << c.name;
    }
}

TEST_F(LootCrateTest, ABikeAlreadyOwnedOrMissingPaysItsDuplicateValue) {
    UseTables(Tables(OneTicketTable("CommonBike"), OneTicketTable("RareBike", true)));
    State().BIKE_UPGRADE_LEVEL = 7;
    // Index 1 is Second, the only common a crate can give, so each draw now hits a bike that is
    // already owned.
    VanitySettings::Instance().UnlockBike(*VanitySettings::Instance().LoadBikes(false)[1]);
    // 10 + 7 x ((150 - 10) / 14) = 80: the owned bike stays shown with its coins.
    EXPECT_EQ(Prizes([] { return LootCrate(false); }), (std::set<std::string>{"Second:80"}));

    // One common candidate gives nothing but coins; one rare candidate is always given.
    WriteAsset("VanityItems/VanityLoader", R"({"bikes": [
        {"name": "Starter", "rarity": "COMMON", "unlockAtCC": 50, "shopSprite": "s", "sprites": ["a_run01"]},
        {"name": "OnlyRare", "rarity": "RARE", "unlockAtCC": 50, "shopSprite": "s", "sprites": ["a_run01"]}]})");
    // The catalogue is held twice, as a cached asset and as loaded bikes in VanitySettings. Both
    // have to go before the new one is seen, and the unlocking of Second goes with them.
    DataAssets::ClearCache();
    VanitySettings::ResetForTests();
    EXPECT_EQ(Prizes([] { return LootCrate(false); }), (std::set<std::string>{"-:80"}));
    EXPECT_EQ(Prizes([] { return LootCrate(true); }), (std::set<std::string>{"OnlyRare:0"}));
    // Owned, it is worth the last RareBike entry of the bike table: 20 + 7 x 10.
    VanitySettings::Instance().UnlockBike(*VanitySettings::Instance().LoadBikes(false)[1]);
    // The step is (160 - 20) / 14 = 10, so level 7 gives 20 + 70 = 90. The first RareBike entry
    // would have paid 7.
    EXPECT_EQ(Prizes([] { return LootCrate(true); }), (std::set<std::string>{"OnlyRare:90"}));
}

TEST_F(LootCrateTest, CoinPrizesGrowWithTheClassAndEveryCoinEntryIsOfferedToTheWheel) {
    const std::string win = fmt::format("[{}, {}, {}, {}]", Entry("Coins", 3, 10, 80), Entry("Coins", 0, 10, 85),
                                        Entry("CommonBike", 0), Entry("Coins", 0, 1, 1));
    UseTables(Tables(win, OneTicketTable("Coins", true)));
    const struct {
        int level;
        std::vector<int> offered;
    } cases[] = {{0, {1, 10, 10}}, {7, {1, 45, 45}}, {14, {1, 80, 80}}};
    // Worked for level 7: 10 to 80 gives a step of 70 / 14 = 5 and so 10 + 35 = 45. 10 to 85 gives
    // 75 / 14, cut to 5, and so 45 again. At level 14 that second entry therefore reaches 80 and
    // not 85.
    for (const auto& c : cases) {
        State().BIKE_UPGRADE_LEVEL = c.level;
        LootCrate crate(false);
        EXPECT_EQ(crate.upgradeLevel, c.level);
        EXPECT_EQ(crate.coins, c.offered[2]) << "only the entry with tickets is drawn, level " << c.level;
        EXPECT_EQ(crate.bikeLoot, nullptr);
        // Sorted in a copy, because the test does not fix the order in which the crate lists its
        // coins.
        std::vector<int> offered = crate.availableCoins;
        std::sort(offered.begin(), offered.end());
        EXPECT_EQ(offered, c.offered) << "entries without tickets are still on the wheel; 85 loses its remainder";
        // The list holds an entry's index once per ticket: three tickets on entry 0 give three
        // zeros, and entries without tickets do not appear.
        EXPECT_EQ(crate.weightedList, (std::vector<int>{0, 0, 0}));
    }
}

TEST_F(LootCrateTest, AReRollTakesOutTheWeakestEntriesOfItsTable) {
    // The best prize has 1 ticket of 101, so getting it after a re-roll comes from the removal of
    // the other two entries rather than from luck. The timed table is the same with the best entry
    // last.
    const std::string win = fmt::format("[{}, {}, {}]", Entry("Coins", 1, 100, 100), Entry("Coins", 50, 1, 1),
                                        Entry("Coins", 50, 2, 2));
    const std::string timed = fmt::format("[{}, {}, {}]", Entry("Coins", 50, 1, 1), Entry("Coins", 50, 2, 2),
                                          Entry("Coins", 1, 300, 300));
    UseTables(Tables(win, timed));
    for (const bool daily : {false, true}) {
        Random::InitState(11);
        LootCrate crate(daily);
        EXPECT_TRUE(crate.CanReroll());
        crate.Reroll();
        EXPECT_FALSE(crate.CanReroll());
        EXPECT_EQ(crate.coins, daily ? 300 : 100);
        // The remaining index still counts from the start of the full table, which is why the
        // timed crate shows 2 and not 0.
        EXPECT_EQ(crate.weightedList, (std::vector<int>{daily ? 2 : 0}));
        // Reroll() does not refuse when CanReroll() is false. Holding to one re-roll is up to the
        // caller.
        crate.Reroll();
        EXPECT_EQ(crate.coins, daily ? 300 : 100) << "a second re-roll still draws";
    }
}

TEST_F(LootCrateTest, BankingPaysTheCoinsUnlocksANewBikeAndWritesOnce) {
    UseTables(Tables(OneTicketTable("RareBike"), OneTicketTable("RareBike", true)));
    State().PLAYER_COINS = 40;
    State().COINS_FROM_RACE = 5;
    Random::InitState(3);
    LootCrate bike(false);
    ASSERT_NE(bike.bikeLoot, nullptr);
    bike.Save();
    EXPECT_TRUE(bike.bikeLoot->unlocked);
    EXPECT_TRUE(bike.bikeLoot->isNew);
    // Copied now, to look up the unlocked bike in the saved state at the end.
    const std::string won = bike.bikeLoot->name;

    UseTables(Tables(fmt::format("[{}, {}, {}]", Entry("Coins", 1, 250, 250), Entry("Coins", 0), Entry("Coins", 0)),
                     OneTicketTable("RareBike", true)));
    LootCrate coins(false);
    coins.Save();
    // The second call must add nothing. The coins go from 40 to 290 and the race award from 5 to
    // 255; paying twice would give 540 and 505.
    coins.Save();
    EXPECT_EQ(Wallet::Instance().PendingAward(), 250) << "banked once, for the map to count up";
    EXPECT_EQ(State().COINS_FROM_RACE, 255) << "recorded with the race's award";
    const SaveState saved = StateOnDisk();
    EXPECT_EQ(saved.PLAYER_COINS, 290);
    EXPECT_TRUE(saved.BIKES_UNLOCKED.at(won));
}

// The shipped catalogue: every bike but the one everybody starts with comes out of a crate at the top
// class, and every bike can be ridden by an opponent there.
TEST_F(LootCrateTest, EveryShippedBikeCanBeWonAndRiddenByOpponents) {
    std::ifstream in(AssetLocator::Root() / "data" / "VanityItems" / "VanityLoader.json");
    ASSERT_TRUE(in) << "the shipped catalogue";
    std::stringstream shipped;
    shipped << in.rdbuf();
    // Replaces the small catalogue from SetUp, so the loaders read the shipped bikes from the
    // test's own assets.
    WriteAsset("VanityItems/VanityLoader", shipped.str());
    DataAssets::ClearCache();
    VanitySettings::ResetForTests();
    State().BIKE_UPGRADE_LEVEL = 14;
    // Taken after the last VanitySettings reset of this test, because the reference is used until
    // the end.
    const auto& catalogue = VanitySettings::Instance().LoadBikes(false);
    // An empty or shortened catalogue would let the loop at the end pass without checking much.
    ASSERT_GE(catalogue.size(), 16u);

    std::set<std::string> won;
    for (const char* ticket : {"CommonBike", "RareBike", "EpicBike", "LegendaryBike"}) {
        // With one ticket type per table, each rarity gets 200 draws of its own, so the scarcer
        // ones do not depend on ticket odds. The crates are not saved, so no bike becomes owned on
        // the way.
        UseTables(Tables(OneTicketTable(ticket), OneTicketTable(ticket, true)));
        for (int seed = 1; seed <= 200; ++seed) {
            Random::InitState(seed);
            const LootCrate crate(true);
            if (crate.bikeLoot) won.insert(crate.bikeLoot->name);
        }
    }
    std::set<std::string> ridden;
    for (BikeRarity rarity : {BikeRarity::COMMON, BikeRarity::RARE, BikeRarity::EPIC, BikeRarity::LEGENDARY}) {
        for (int seed = 1; seed <= 200; ++seed) {
            Random::InitState(seed);
            // Weight 1 on a single rarity makes the pick stay within it. The result can be null
            // and is then left out.
            if (const auto bike = AICreator::PickSkin(catalogue, {{1, rarity}}, 14)) ridden.insert(bike->name);
        }
    }
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const std::string& name = catalogue[i]->name;
        // Index 0 is the starter, which must be missing from the crates but still be ridden by
        // opponents.
        EXPECT_EQ(won.contains(name), i != 0) << name << (i == 0 ? ": the starter is never a prize" : ": never won");
        EXPECT_TRUE(ridden.contains(name)) << name << ": no opponent rides it";
    }
}
