/*
 * Checks how strong computer opponents are and which bikes they ride, using the fixture's small
 * tuning tables. Strength grows with the tracks unlocked since the last class raise, is capped at
 * a full bike, and only then gets the class offset. Bikes are drawn by rarity tickets from those
 * the class allows.
 */
#include "career/AICreator.hpp"
#include "CareerFixture.hpp"

#include <gtest/gtest.h>

#include <set>

class AICreatorTest : public CareerTest {};

// Three unlocked tracks at level 0 give one step for track 2 and two for the finals on track 3:
// 0.8 + 3 x 0.05 - 0.05 = 0.90. With nine tracks the sum stops at 1.0 before the offset, leaving
// 0.95.
TEST_F(AICreatorTest, OpponentsGainAStepPerTrackSinceTheClassRoseUpToAFullBike) {
    // Level 0: start 0.8, full 1.0, a step is 0.2 / 4 x (4 x 0.25) = 0.05, offset -0.05.
    // Level 1: start 0.95, full 1.25, a step is 0.3 / 5 x (8 x 0.25) = 0.12, offset +0.02.
    const struct {
        const char* name;
        int level, trackAtRaise, tracksUnlocked;
        bool justRaised;
        float strength;
    } cases[] = {
        {"track 1 adds nothing", 0, 1, 1, false, 0.75f},
        {"track 2 adds one step", 0, 1, 2, false, 0.80f},
        {"a finals counts twice", 0, 1, 3, false, 0.90f},
        {"never beyond a full bike before the offset", 0, 1, 9, false, 0.95f},
        {"a class just raised starts at its start value", 1, 5, 5, true, 0.97f},
        {"the track of the raise counts later", 1, 5, 5, false, 1.09f},
        {"tracks before the raise do not count", 1, 5, 4, false, 0.97f},
        {"a class beyond the table uses its last entries", 9, 1, 1, false, 1.15f},
    };
    for (const auto& c : cases) {
        // A new state for each case, so no value carries over from the one before.
        SaveState state;
        state.BIKE_UPGRADE_LEVEL = c.level;
        state.TRACK_AT_CC_UPGRADE = c.trackAtRaise;
        state.LEVELS_UNLOCKED = c.tracksUnlocked;
        EXPECT_NEAR(AICreator::OpponentStrength(state, c.justRaised), c.strength, 1e-5f) << c.name;
    }
}

TEST_F(AICreatorTest, TheOpponentRecordCarriesTheStrengthInAllSixStats) {
    State().LEVELS_UNLOCKED = 2;
    // True marks a class just raised, so the second track adds no step: 0.8 - 0.05 = 0.75, where
    // false would give 0.80.
    const BikeUpgradeData data = AICreator::GetAIUpgradeData(true);
    for (float value : {data.maxSpeedModifier, data.accModifier, data.spinAccelerationModifier, data.spinMaxVelocity,
                        data.boostSpeedModifier, data.boostTimeModifier}) {
        EXPECT_FLOAT_EQ(value, 0.75f);
    }
    EXPECT_FLOAT_EQ(data.wrongDegreePenaltyModifier, 1.f);
}

namespace {

// Fills in just the fields these tests depend on: name, rarity and the engine class from which the
// bike may be ridden.
std::shared_ptr<VanityItemBike> Bike(const char* name, BikeRarity rarity, int cc) {
    auto bike = std::make_shared<VanityItemBike>();
    bike->name = name;
    bike->rarity = rarity;
    bike->unlockAtCC = cc;
    return bike;
}

}  // namespace

TEST_F(AICreatorTest, AnOpponentRidesAnyBikeOfItsClass) {
    const std::vector<std::shared_ptr<VanityItemBike>> catalogue = {
        Bike("first", BikeRarity::COMMON, 50), Bike("second", BikeRarity::COMMON, 50),
        Bike("fast", BikeRarity::RARE, 150)};
    const std::vector<LootDropChances::BikeTickets> commons = {{1, BikeRarity::COMMON}, {0, BikeRarity::RARE}};
    std::set<std::string> ridden;
    // Thirty draws make it very unlikely that one of two equally likely bikes never turns up by
    // chance.
    for (int i = 0; i < 30; ++i) ridden.insert(AICreator::PickSkin(catalogue, commons, 0)->name);
    EXPECT_EQ(ridden, (std::set<std::string>{"first", "second"})) << "the last common comes up too";

    const std::vector<LootDropChances::BikeTickets> rares = {{1, BikeRarity::RARE}};
    EXPECT_EQ(AICreator::PickSkin(catalogue, rares, 1), nullptr) << "no rare bike below 150 CC: none, not a hang";
    EXPECT_TRUE(Log::RecentlyLogged("opponents ride without one"));
    EXPECT_EQ(AICreator::PickSkin(catalogue, rares, 2)->name, "fast") << "150 CC bikes are for level 2 on";

    // A rarity without bikes is rolled again until one with bikes comes up.
    const std::vector<LootDropChances::BikeTickets> mixed = {{5, BikeRarity::RARE}, {1, BikeRarity::COMMON}};
    for (int i = 0; i < 30; ++i) EXPECT_EQ(AICreator::PickSkin(catalogue, mixed, 0)->rarity, BikeRarity::COMMON);
}
