/*
 * Runs a championship through its tracks and checks the level, the opponents, the unlocking of
 * tracks and what reaches the disk. A test writes the career state, asks the fixture for the
 * controller, creates a level or ends a race with a placement, then reads the result back through
 * the current level and the racer list. State() is the career in memory and StateOnDisk() the
 * saved one, so comparing them shows whether a step wrote. The state is set before Championship()
 * is first called, because the expected levels and opponents follow from it.
 */
#include "career/LevelController.hpp"
#include "career/GrandPrix.hpp"
#include "CareerFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

class LevelControllerTest : public CareerTest {
protected:
    void SetUp() override {
        CareerTest::SetUp();
        MakeWorld();
    }
    // Keeps the order of the race list and leaves the player out. The shared pointers are copies,
    // so the returned records stay alive even if a later level or race end replaces the list.
    std::vector<std::shared_ptr<BikeInfo>> Opponents() {
        std::vector<std::shared_ptr<BikeInfo>> opponents;
        for (const auto& racer : Championship().GetAIInfoForRace()) {
            if (!racer->isPlayer) opponents.push_back(racer);
        }
        return opponents;
    }
};

TEST_F(LevelControllerTest, EveryThirdTrackIsAFinalsWithTwoOpponentsAndLongerBounds) {
    // The expected lengths belong to class level 1. Both are odd, so the factor of 1.5 for a
    // finals lands on a half and the rounding is tested as well.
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
    // One controller goes through the six tracks in turn, so track 4 also shows that a normal
    // level after a finals is back to four opponents and the shorter bounds.
    for (const auto& c : cases) {
        Championship().CreateNewLevel(c.track);
        const LevelInfo& level = Championship().GetCurrentLevel();
        EXPECT_EQ(level.index, c.track);
        EXPECT_EQ(level.levelType, c.type) << "track " << c.track;
        EXPECT_EQ(Opponents().size(), c.opponents) << "track " << c.track;
        EXPECT_EQ(level.trackMinLength, c.minLength) << "track " << c.track;
        EXPECT_EQ(level.trackMaxLength, c.maxLength) << "track " << c.track;
        // A fresh level starts at 99, above the placements raced in these tests. As the lowest
        // placement is kept, the first finish replaces it.
        EXPECT_EQ(level.playerPlacement, 99);
        EXPECT_FALSE(level.completed);
    }
}

TEST_F(LevelControllerTest, ThePlayerLeadsTheListAndOpponentsAreNamedAndNoStrongerThanTheBase) {
    State().PLAYER_NAME = "Ana";
    State().LEVELS_UNLOCKED = 2;
    const auto& racers = Championship().GetAIInfoForRace();
    // The player and the four opponents of a normal track. This must be an assert, because front()
    // on an empty list is undefined.
    ASSERT_EQ(racers.size(), 5u);
    const auto& player = racers.front();
    // Comparing shared pointers compares addresses, so an equal copy of the player's record would
    // fail here.
    EXPECT_EQ(player, Championship().GetPlayerInfo()) << "the same record in every list";
    EXPECT_TRUE(player->isPlayer);
    EXPECT_EQ(player->name, "Ana");
    EXPECT_EQ(player->color, BikeColor::PLAYER_RED);
    EXPECT_FLOAT_EQ(player->upgradeData->maxSpeedModifier, 0.8f);

    // Track 2 at level 0: 0.8 + one step of 0.05, less the offset of 0.05.
    constexpr float BASE = 0.8f;
    // A set drops duplicates, so a size of 4 at the end means that no two opponents share a name.
    std::set<std::string> names;
    float strongest = 0;
    for (const auto& opponent : Opponents()) {
        names.insert(opponent->name);
        EXPECT_EQ(opponent->color, BikeColor::BLUE);
        const BikeUpgradeData& data = *opponent->upgradeData;
        EXPECT_LE(data.maxSpeedModifier, BASE + 1e-5f);
        EXPECT_GE(data.maxSpeedModifier, BASE - 0.1f - 1e-5f) << "the fourth loses at most 0.1";
        EXPECT_FLOAT_EQ(data.accModifier, data.maxSpeedModifier);
        EXPECT_FLOAT_EQ(data.wrongDegreePenaltyModifier, 1.f);
        // The maximum finds the opponent with the full base wherever it stands in the list.
        strongest = std::max(strongest, data.maxSpeedModifier);
    }
    EXPECT_FLOAT_EQ(strongest, BASE) << "the first opponent made keeps the full base";
    EXPECT_EQ(names.size(), 4u);
    for (const auto& name : names) EXPECT_TRUE(std::string("Ann Bo Cy Di Ed Flo").find(name) != std::string::npos) << name;
}

TEST_F(LevelControllerTest, AWinOnTheNewestTrackUnlocksTheNextOnceAndSaves) {
    State().LEVELS_UNLOCKED = 4;
    LevelController& championship = Championship();
    championship.OnClassRaised();
    // A second place is not a win: it sets the placement and clears the class mark, but unlocks
    // nothing.
    championship.LevelOver(2);
    EXPECT_FALSE(championship.GetCurrentLevel().isClassJustRaised) << "cleared by the end of any race";
    championship.LevelOver(3);
    EXPECT_EQ(championship.GetCurrentLevel().playerPlacement, 2) << "the best placement is kept";
    EXPECT_EQ(State().LEVELS_UNLOCKED, 4);
    EXPECT_FALSE(championship.GetCurrentLevel().completed);

    // Track 4 is the newest, so this win moves LEVELS_UNLOCKED from 4 to 5. The next win is on
    // track 4 again, which is no longer the newest, so the count stays at 5.
    championship.LevelOver(1);
    EXPECT_TRUE(championship.GetCurrentLevel().completed);
    EXPECT_EQ(StateOnDisk().LEVELS_UNLOCKED, 5) << "written at once";
    championship.LevelOver(1);
    EXPECT_EQ(State().LEVELS_UNLOCKED, 5) << "a second win on the same track changes nothing";
}

TEST_F(LevelControllerTest, AWinOnTheLastTrackKeepsItTheNewest) {
    State().LEVELS_UNLOCKED = GrandPrix::LAST_TRACK;
    LevelController& championship = Championship();
    championship.CreateNewLevel(GrandPrix::LAST_TRACK);
    championship.LevelOver(1);
    EXPECT_EQ(State().LEVELS_UNLOCKED, GrandPrix::LAST_TRACK);
    // The completed flag goes with the unlocking of a next track, not with the win alone.
    EXPECT_FALSE(championship.GetCurrentLevel().completed) << "there is no next track to unlock";
}

TEST_F(LevelControllerTest, RenamingThePlayerShowsInTheListAtOnceAndIsNotWritten) {
    LevelController& championship = Championship();
    championship.UpdatePlayerName("Zed");
    EXPECT_EQ(championship.GetAIInfoForRace().front()->name, "Zed");
    EXPECT_EQ(State().PLAYER_NAME, "Zed");
    // The file still holds the default name, so the rename has changed only the state in memory.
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

    // Four of the five sets get a bike, one for each opponent of this track; the fifth stays
    // empty.
    std::array<VanityContainer, 5> sets;
    for (std::size_t i = 0; i < 4; ++i) {
        sets[i].bike = std::make_shared<VanityItemBike>();
        sets[i].bike->name = "bike" + std::to_string(i);
    }
    championship.UpdateAIVanity(sets);
    const auto opponents = Opponents();
    for (std::size_t i = 0; i < opponents.size(); ++i) {
        // The player is first in the race list, so counting list positions would give opponent 0
        // the second set. The sets are counted over opponents only.
        EXPECT_EQ(opponents[i]->vanity.bike, sets[i].bike) << "opponent " << i;
    }
    EXPECT_EQ(championship.GetPlayerInfo()->vanity.bike, nullptr) << "the player is skipped";

    VanityContainer mine;
    mine.bike = sets[3].bike;
    championship.UpdatePlayerVanity(mine);
    // The level changes after both kinds of cosmetics were handed in, so the controller has to
    // keep them itself and deal them again to the new racers.
    championship.CreateNewLevel(3);
    EXPECT_EQ(championship.GetPlayerInfo()->vanity.bike, mine.bike) << "kept across tracks";
    std::set<std::string> dealt;
    for (const auto& opponent : Opponents()) dealt.insert(opponent->vanity.bike->name);
    EXPECT_EQ(dealt, (std::set<std::string>{"bike0", "bike1"})) << "a new finals deals the first two sets";
}

// Rivals with their own leans and styles, and easing after two losses in a row, capped.
constexpr std::string_view RIVAL_AI = R"({
    "aiUpgradesPerTrack": [4, 8, 4], "aiUpgradeOffset": [-0.05, 0.02, 0], "finalsUpgradeModifier": 2,
    "rivals": [
        {"character": "spinner", "groundOffset": 0.02, "airOffset": -0.04, "letGoErrorSteps": 3, "planWindowDegrees": 12, "handicap": 1},
        {"character": "b", "groundOffset": 0, "airOffset": 0, "letGoErrorSteps": 0, "planWindowDegrees": 10, "handicap": 0},
        {"character": "c", "groundOffset": 0, "airOffset": 0, "letGoErrorSteps": 1, "planWindowDegrees": 10, "handicap": 0},
        {"character": "d", "groundOffset": 0, "airOffset": 0, "letGoErrorSteps": 2, "planWindowDegrees": 10, "handicap": 0}
    ],
    "easeAfterLosses": 2, "easePerLoss": 0.015, "easeMax": 0.04, "finalsOffset": 0.01
})";

TEST_F(LevelControllerTest, RivalsRideTheirCharactersAndARunOfLossesEasesTheNextRaceOnly) {
    WriteAsset("AIUpgradeData", RIVAL_AI);
    // The cached asset and AICreator's own state are dropped after the write and before the level
    // is made, so that its opponents come from RIVAL_AI.
    DataAssets::ClearCache();
    AICreator::ResetForTests();
    State().LEVELS_UNLOCKED = 2;
    LevelController& championship = Championship();
    championship.CreateNewLevel(2);

    std::set<int> letGos;
    // Holds the bikes of the first line-up while speeds holds their values. LevelOver has to give
    // the opponents new upgrade data, because editing the old objects would change bikes that are
    // still racing.
    std::vector<std::shared_ptr<BikeUpgradeData>> raced;
    std::vector<float> speeds;
    for (const auto& opponent : Opponents()) {
        // The four rivals have 0, 1, 2 and 3 here, so this value tells which character an opponent
        // rides as.
        letGos.insert(opponent->rider.letGoErrorSteps);
        const BikeUpgradeData& data = *opponent->upgradeData;
        // The spinner's bike leans 0.02 to the ground and 0.04 away from the air: 0.06 between them.
        const float lean = opponent->rider.letGoErrorSteps == 3 ? 0.06f : 0;
        // Taking the difference cancels the strength the opponent was made with and leaves only
        // its lean.
        EXPECT_NEAR(data.maxSpeedModifier - data.spinAccelerationModifier, lean, 1e-5f);
        EXPECT_FLOAT_EQ(data.spinMaxVelocity, data.spinAccelerationModifier);
        raced.push_back(opponent->upgradeData);
        speeds.push_back(data.maxSpeedModifier);
    }
    EXPECT_EQ(letGos, (std::set<int>{0, 1, 2, 3})) << "every opponent its own character";

    // 0.015 from the second loss in a row, 0.03 after the third, capped at 0.04.
    const std::pair<int, float> races[] = {{3, 0}, {2, 0.015f}, {5, 0.03f}, {4, 0.04f}, {2, 0.04f}};
    for (const auto& [placement, eased] : races) {
        championship.LevelOver(placement);
        EXPECT_NEAR(championship.GetCurrentLevel().easedBy, eased, 1e-5f);
        const auto opponents = Opponents();
        for (std::size_t i = 0; i < opponents.size(); ++i) {
            // The easing is taken from the original speeds each time and does not add up over
            // races: after the fourth loss a bike is 0.04 slower, not 0.015 + 0.03 + 0.04.
            EXPECT_NEAR(opponents[i]->upgradeData->maxSpeedModifier, speeds[i] - eased, 1e-5f) << i;
            EXPECT_FLOAT_EQ(raced[i]->maxSpeedModifier, speeds[i]) << "a bike still racing keeps its strength";
        }
    }
    championship.LevelOver(1);
    EXPECT_EQ(championship.GetCurrentLevel().lossesInARow, 0) << "a win ends the run";
}
