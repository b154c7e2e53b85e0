/*
 * Covers the arithmetic of bike upgrades: stats derived from the blocks in the save, prices of
 * blocks and classes, and coins awarded for a race. LoadUpgrades reads the save system's current
 * state, so tests change that state first and then load. The expected numbers come from the
 * fixture's tables, with 4, 5 and 2 blocks in the three classes.
 */
#include "career/Wallet.hpp"
#include "career/BikeUpgradeDataHelperMethods.hpp"
#include "career/UpgradeShop.hpp"
#include "CareerFixture.hpp"

#include <gtest/gtest.h>

namespace {

using Keys = SaveState::Keys;
using Helpers = BikeUpgradeDataHelperMethods;

// Overwrites all four bars of one class and leaves the other classes alone. The level is used as
// an index, so it must not be negative and must lie within the bars.
void SetBlocks(SaveState& state, int level, int speed, int accel, int spin, int boost) {
    const auto at = static_cast<std::size_t>(level);
    state.UPGRADE_VALUES[Keys::SPEED_UPGRADE][at] = speed;
    state.UPGRADE_VALUES[Keys::ACCEL_UPGRADE][at] = accel;
    state.UPGRADE_VALUES[Keys::SPIN_UPGRADE][at] = spin;
    state.UPGRADE_VALUES[Keys::BOOST_UPGRADE][at] = boost;
}

}  // namespace

class BikeUpgradeModelTest : public CareerTest {};

TEST_F(BikeUpgradeModelTest, AClassStartsWhereTheClassesBelowLeftItLessTheirPenalties) {
    // Each start is the previous start plus that class's full width less its penalty: 0.8 + 0.2 -
    // 0.05 = 0.95, then 0.95 + 0.3 - 0.1 = 1.15. Levels outside the table take the nearest end.
    const struct {
        int level;
        float start;
    } cases[] = {{0, 0.8f}, {1, 0.95f}, {2, 1.15f}, {3, 1.15f}, {20, 1.15f}, {-1, 0.8f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Helpers::GetStartValueAtLevel(c.level), c.start) << "level " << c.level;
}

TEST_F(BikeUpgradeModelTest, ABareBikeOfTheFirstClassHasEveryStatAtPointEight) {
    BikeUpgradeData data;
    Helpers::LoadUpgrades(data);
    for (float value : {data.maxSpeedModifier, data.accModifier, data.spinAccelerationModifier, data.spinMaxVelocity,
                        data.boostSpeedModifier, data.boostTimeModifier}) {
        EXPECT_FLOAT_EQ(value, 0.8f);
    }
    EXPECT_FLOAT_EQ(data.wrongDegreePenaltyModifier, 1.f);
}

TEST_F(BikeUpgradeModelTest, EachStatGrowsByItsOwnBlocksAndPairedModifiersMoveTogether) {
    SaveState& state = State();
    state.BIKE_UPGRADE_LEVEL = 1;
    SetBlocks(state, 1, 5, 2, 0, 1);
    BikeUpgradeData data;
    Helpers::LoadUpgrades(data);
    // Level 1 starts at 0.95; a block is 0.3 / 5.
    EXPECT_FLOAT_EQ(data.maxSpeedModifier, 1.25f);
    EXPECT_FLOAT_EQ(data.accModifier, 0.95f + 0.12f);
    EXPECT_FLOAT_EQ(data.spinAccelerationModifier, 0.95f);
    EXPECT_FLOAT_EQ(data.spinMaxVelocity, 0.95f);
    EXPECT_FLOAT_EQ(data.boostSpeedModifier, 0.95f + 0.06f);
    EXPECT_FLOAT_EQ(data.boostTimeModifier, 0.95f + 0.06f);
    EXPECT_FLOAT_EQ(data.wrongDegreePenaltyModifier, 1.f);
}

TEST_F(BikeUpgradeModelTest, AClassBeyondTheTableUsesItsLastEntry) {
    SaveState& state = State();
    state.BIKE_UPGRADE_LEVEL = 7;
    // Level 7 reads the blocks stored for level 2, the last class, where a block is worth 0.1 / 2
    // = 0.05.
    SetBlocks(state, 2, 1, 1, 2, 0);
    BikeUpgradeData data;
    Helpers::LoadUpgrades(data);
    EXPECT_FLOAT_EQ(data.maxSpeedModifier, 1.15f + 0.05f);
    EXPECT_FLOAT_EQ(data.spinMaxVelocity, 1.15f + 0.1f);
    EXPECT_FLOAT_EQ(data.boostTimeModifier, 1.15f);
}

TEST_F(BikeUpgradeModelTest, CopyOffsetAndValueRecordsLeaveTheLandingPenaltyAtOne) {
    BikeUpgradeData source = Helpers::CreateDataWithValue(1.2f);
    EXPECT_FLOAT_EQ(source.spinMaxVelocity, 1.2f);
    EXPECT_FLOAT_EQ(source.wrongDegreePenaltyModifier, 1.f);
    // Set away from 1 so that a copy carrying it over would be noticed.
    source.wrongDegreePenaltyModifier = 3;
    source.maxSpeedModifier = 1.5f;
    BikeUpgradeData copy = Helpers::Copy(source);
    EXPECT_FLOAT_EQ(copy.maxSpeedModifier, 1.5f);
    EXPECT_FLOAT_EQ(copy.wrongDegreePenaltyModifier, 1.f) << "not copied";
    Helpers::AddOffset(copy, -0.1f);
    EXPECT_FLOAT_EQ(copy.maxSpeedModifier, 1.4f);
    EXPECT_FLOAT_EQ(copy.accModifier, 1.1f);
    EXPECT_FLOAT_EQ(copy.spinMaxVelocity, 1.1f) << "follows the spin acceleration";
    EXPECT_FLOAT_EQ(copy.boostTimeModifier, 1.1f) << "follows the boost speed";
}

TEST_F(BikeUpgradeModelTest, ABlockCostsMoreForEveryBlockBoughtAndNeedsTheCoins) {
    SaveState& state = State();
    // Two spin blocks cost 100 + 125 = 225 and leave 99, one coin short of a first speed block.
    state.PLAYER_COINS = 324;
    EXPECT_EQ(UpgradeShop::BlockPrice(state, Keys::SPIN_UPGRADE), 100);
    ASSERT_TRUE(UpgradeShop::BuyBlock(state, Keys::SPIN_UPGRADE));
    ASSERT_TRUE(UpgradeShop::BuyBlock(state, Keys::SPIN_UPGRADE));
    EXPECT_EQ(state.PLAYER_COINS, 99);
    EXPECT_EQ(UpgradeShop::BlockPrice(state, Keys::SPIN_UPGRADE), 150) << "the third block at level 0";
    EXPECT_FALSE(UpgradeShop::BuyBlock(state, Keys::SPIN_UPGRADE));
    EXPECT_FALSE(UpgradeShop::BuyBlock(state, Keys::SPEED_UPGRADE)) << "99 coins are short of 100";
    EXPECT_EQ(state.PLAYER_COINS, 99);
    EXPECT_EQ(state.UPGRADE_VALUES[Keys::SPIN_UPGRADE][0], 2);

    // Plenty of coins, so the refusal can only come from the bar, which holds 4 blocks in this
    // class.
    state.PLAYER_COINS = 100000;
    SetBlocks(state, 0, 4, 0, 0, 0);
    EXPECT_FALSE(UpgradeShop::HasRoomForBlock(state, Keys::SPEED_UPGRADE));
    EXPECT_FALSE(UpgradeShop::BuyBlock(state, Keys::SPEED_UPGRADE)) << "the bar is full";
}

TEST_F(BikeUpgradeModelTest, TheClassIsOfferedWithFourFullBarsAndRaisedForItsPrice) {
    SaveState& state = State();
    state.LEVELS_UNLOCKED = 9;
    state.PLAYER_COINS = 1000;
    // One block short on a single bar is enough to withhold the raise, although the 1000 coins are
    // there.
    SetBlocks(state, 0, 4, 4, 4, 3);
    EXPECT_FALSE(UpgradeShop::IsClassRaiseOffered(state));
    EXPECT_FALSE(UpgradeShop::RaiseClass(state));
    SetBlocks(state, 0, 4, 4, 4, 4);
    ASSERT_TRUE(UpgradeShop::IsClassRaiseOffered(state));

    // Takes no state: it works on the save system's own and also writes the result to disk.
    ASSERT_TRUE(UpgradeShop::TryRaiseClass());
    // Reading from disk resets the save system, so the checks from here on use the saved copy and
    // not the earlier reference.
    const SaveState saved = StateOnDisk();
    EXPECT_EQ(saved.PLAYER_COINS, 0) << "exactly enough coins leave none";
    EXPECT_EQ(saved.BIKE_UPGRADE_LEVEL, 1);
    // The raise records the tracks unlocked at that moment, from which opponents' strength is then
    // counted.
    EXPECT_EQ(saved.TRACK_AT_CC_UPGRADE, 9);
    EXPECT_FALSE(UpgradeShop::IsClassRaiseOffered(saved)) << "the new class's bars are empty";
}

TEST_F(BikeUpgradeModelTest, TheLastClassOffersNoRaiseWhenFull) {
    SaveState& state = State();
    state.BIKE_UPGRADE_LEVEL = 2;
    state.PLAYER_COINS = 100000;
    // Two blocks fill a bar in the last class. Coins are ample, so the raise is refused because no
    // class follows.
    SetBlocks(state, 2, 2, 2, 2, 2);
    EXPECT_FALSE(UpgradeShop::IsClassRaiseOffered(state));
    EXPECT_FALSE(UpgradeShop::RaiseClass(state));
    EXPECT_TRUE(UpgradeShop::IsFullyUpgraded(state));
}

TEST_F(BikeUpgradeModelTest, ARaceAwardsItsCoinsPlusTheClassBonusRoundedHalfToEven) {
    const struct {
        int coins;
        int level;
        int award;
    } cases[] = {{12, 0, 18}, {12, 1, 24}, {1, 0, 2}, {3, 0, 4}, {5, 0, 8}, {0, 3, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Wallet::RaceAward(c.coins, c.level), c.award) << c.coins << " coins at level " << c.level;
    }
}
