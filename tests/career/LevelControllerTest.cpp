/*
 * Follows the championship from building a track and its racer list, through race results, to the
 * unlocking of the next track. The single LevelController works on the shared save state, so tests
 * fill that state before they first ask for the championship. It keeps the racers as shared
 * records, which lets renames and cosmetics show up in the list that a race reads. Reading the
 * save back from disk discards the state in memory, so checks of unsaved values come before it.
 */
#include "career/LevelController.hpp"
#include "career/GrandPrix.hpp"
#include "CareerFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

class LevelControllerTest : public CareerTest {
protected:
    // The base set-up comes first because it points the asset and data folders at this test's own
    // copies and empties the caches. The world follows, since the championship's instance lives in
    // it.
    void SetUp() override {
        CareerTest::SetUp();
        MakeWorld();
    }
    static LevelController& Championship() { return *LevelController::Instance(); }
    // Keeps the list order, which the cosmetics test relies on. The returned pointers share the
    // championship's own records; they are not copies.
    static std::vector<std::shared_ptr<BikeInfo>> Opponents() {
        std::vector<std::shared_ptr<BikeInfo>> opponents;
        for (const auto& racer : Championship().GetAIInfoForRace()) {
            if (!racer->isPlayer) opponents.push_back(racer);
        }
        return opponents;
    }
};

TEST_F(LevelControllerTest, EveryThirdTrackIsAFinalsWithTwoOpponentsAndLongerBounds) {
    // Level 1 adds 100 to both bounds of the base length: 1001 becomes 1101 and 2003 becomes 2103.
    State().BIKE_UPGRADE_LEVEL = 1;
    const struct {
        int track;
        LevelType type;
        std::size_t opponents;
        int minLength, maxLength;
    } cases[] = {
        {1, LevelType::NORMAL, 4, 1101, 2103},
        {2, LevelType::NORMAL, 4, 1101, 2103},
        // 1101 x 1.5 = 1651.5 and 2103 x 1.5 = 3154.5: halves go to the even neighbour.
        {3, LevelType::FINALS, 2, 1652, 3154},
        {4, LevelType::NORMAL, 4, 1101, 2103},
        {5, LevelType::NORMAL, 4, 1101, 2103},
        {6, LevelType::FINALS, 2, 1652, 3154},
    };
    for (const auto& c : cases) {
        Championship().CreateNewLevel(c.track);
        const LevelInfo& level = Championship().GetCurrentLevel();
        EXPECT_EQ(level.index, c.track);
        EXPECT_EQ(level.levelType, c.type) << "track " << c.track;
        EXPECT_EQ(Opponents().size(), c.opponents) << "track " << c.track;
        EXPECT_EQ(level.trackMinLength, c.minLength) << "track " << c.track;
        EXPECT_EQ(level.trackMaxLength, c.maxLength) << "track " << c.track;
        // Each new track starts from 99, worse than any real place in a field of at most five, so
        // the first result replaces it.
        EXPECT_EQ(level.playerPlacement, 99);
        EXPECT_FALSE(level.completed);
    }
}

TEST_F(LevelControllerTest, ThePlayerLeadsTheListAndOpponentsAreNamedAndNoStrongerThanTheBase) {
    State().PLAYER_NAME = "Ana";
    // Set before the championship is first asked for, so the racer list is built with this name
    // and this track count.
    State().LEVELS_UNLOCKED = 2;
    const auto& racers = Championship().GetAIInfoForRace();
    ASSERT_EQ(racers.size(), 5u);
    const auto& player = racers.front();
    EXPECT_EQ(player, Championship().GetPlayerInfo()) << "the same record in every list";
    EXPECT_TRUE(player->isPlayer);
    EXPECT_EQ(player->name, "Ana");
    EXPECT_EQ(player->color, BikeColor::PLAYER_RED);
    EXPECT_FLOAT_EQ(player->upgradeData->maxSpeedModifier, 0.8f);

    // Track 2 at level 0: 0.8 + one step of 0.05, less the offset of 0.05.
    constexpr float BASE = 0.8f;
    std::set<std::string> names;
    // Opponents are weakened by differing amounts, so only the range and the strongest value are
    // fixed. The small margin in the range checks absorbs float rounding.
    float strongest = 0;
    for (const auto& opponent : Opponents()) {
        names.insert(opponent->name);
        EXPECT_EQ(opponent->color, BikeColor::BLUE);
        const BikeUpgradeData& data = *opponent->upgradeData;
        EXPECT_LE(data.maxSpeedModifier, BASE + 1e-5f);
        EXPECT_GE(data.maxSpeedModifier, BASE - 0.1f - 1e-5f) << "the fourth loses at most 0.1";
        EXPECT_FLOAT_EQ(data.accModifier, data.maxSpeedModifier);
        EXPECT_FLOAT_EQ(data.wrongDegreePenaltyModifier, 1.f);
        strongest = std::max(strongest, data.maxSpeedModifier);
    }
    EXPECT_FLOAT_EQ(strongest, BASE) << "the first opponent made keeps the full base";
    // A set drops duplicates, so four entries mean that four opponents drew four different names
    // out of the six available.
    EXPECT_EQ(names.size(), 4u);
    for (const auto& name : names) EXPECT_TRUE(std::string("Ann Bo Cy Di Ed Flo").find(name) != std::string::npos) << name;
}

TEST_F(LevelControllerTest, AWinOnTheNewestTrackUnlocksTheNextOnceAndSaves) {
    // No track is created here, so the races below are run on the one the championship opens with,
    // the newest.
    State().LEVELS_UNLOCKED = 4;
    LevelController& championship = Championship();
    AICreator::ccUpgraded = true;
    // Second place, then third: neither is a win, so nothing may unlock, and the later, worse
    // result must not replace the earlier one.
    championship.LevelOver(2);
    EXPECT_FALSE(AICreator::ccUpgraded) << "cleared by the end of any race";
    championship.LevelOver(3);
    EXPECT_EQ(championship.GetCurrentLevel().playerPlacement, 2) << "the best placement is kept";
    EXPECT_EQ(State().LEVELS_UNLOCKED, 4);
    EXPECT_FALSE(championship.GetCurrentLevel().completed);

    championship.LevelOver(1);
    EXPECT_TRUE(championship.GetCurrentLevel().completed);
    // This reload replaces the state in memory, so the second win is counted against the saved
    // value of 5. It must stay there, because the track is already completed.
    EXPECT_EQ(StateOnDisk().LEVELS_UNLOCKED, 5) << "written at once";
    championship.LevelOver(1);
    EXPECT_EQ(State().LEVELS_UNLOCKED, 5) << "a second win on the same track changes nothing";
}

TEST_F(LevelControllerTest, AWinOnTheLastTrackKeepsItTheNewest) {
    State().LEVELS_UNLOCKED = GrandPrix::LAST_TRACK;
    LevelController& championship = Championship();
    // Even a win here leaves completed unset, as that flag marks a win that unlocked a track, not
    // simply a first place.
    championship.CreateNewLevel(GrandPrix::LAST_TRACK);
    championship.LevelOver(1);
    EXPECT_EQ(State().LEVELS_UNLOCKED, GrandPrix::LAST_TRACK);
    EXPECT_FALSE(championship.GetCurrentLevel().completed) << "there is no next track to unlock";
}

TEST_F(LevelControllerTest, RenamingThePlayerShowsInTheListAtOnceAndIsNotWritten) {
    LevelController& championship = Championship();
    championship.UpdatePlayerName("Zed");
    EXPECT_EQ(championship.GetAIInfoForRace().front()->name, "Zed");
    // Has to be checked before the reload in the next step, which throws the unsaved name away and
    // brings back the default one.
    EXPECT_EQ(State().PLAYER_NAME, "Zed");
    EXPECT_EQ(StateOnDisk().PLAYER_NAME, "Player");
}

TEST_F(LevelControllerTest, OpponentsGetFreshNamesAndCosmeticsInListOrder) {
    LevelController& championship = Championship();
    for (const auto& opponent : Opponents()) {
        EXPECT_EQ(opponent->vanity.bike, nullptr) << "no cosmetic set before the catalogue hands one in";
    }
    const std::string playerName = championship.GetPlayerInfo()->name;
    championship.UpdateOpponentNames();
    EXPECT_EQ(championship.GetPlayerInfo()->name, playerName);
    std::set<std::string> names;
    for (const auto& opponent : Opponents()) names.insert(opponent->name);
    EXPECT_EQ(names.size(), 4u);

    // Five sets for four opponents. The last stays empty, and each of the others gets its own bike
    // so that a swapped order would show.
    std::array<VanityContainer, 5> sets;
    for (std::size_t i = 0; i < 4; ++i) {
        sets[i].bike = std::make_shared<VanityItemBike>();
        sets[i].bike->name = "bike" + std::to_string(i);
    }
    championship.UpdateAIVanity(sets);
    // Fetched again after the update, so the comparison sees the records a race would get.
    const auto opponents = Opponents();
    for (std::size_t i = 0; i < opponents.size(); ++i) {
        EXPECT_EQ(opponents[i]->vanity.bike, sets[i].bike) << "opponent " << i;
    }
    EXPECT_EQ(championship.GetPlayerInfo()->vanity.bike, nullptr) << "the player is skipped";

    VanityContainer mine;
    mine.bike = sets[3].bike;
    championship.UpdatePlayerVanity(mine);
    // Track 3 is a finals, so the list is rebuilt with two opponents. The sets handed over earlier
    // must be remembered and dealt again without another UpdateAIVanity call.
    championship.CreateNewLevel(3);
    EXPECT_EQ(championship.GetPlayerInfo()->vanity.bike, mine.bike) << "kept across tracks";
    std::set<std::string> dealt;
    for (const auto& opponent : Opponents()) dealt.insert(opponent->vanity.bike->name);
    EXPECT_EQ(dealt, (std::set<std::string>{"bike0", "bike1"})) << "a new finals deals the first two sets";
}
