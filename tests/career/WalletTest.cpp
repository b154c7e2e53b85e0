/*
 * Checks the coin arithmetic and the bookkeeping around it: class bonuses, spending, banking,
 * upgrade prices, race awards and the free crate's timer. Pure calculations are run over small
 * tables of cases, while the rest set fields of the save directly and then call Wallet or
 * UpgradeShop. A race award touches three things that are checked separately: the balance, the
 * record in the save, and a pending amount that is taken once.
 */
#include "career/Wallet.hpp"
#include "career/UpgradeShop.hpp"
#include "CareerFixture.hpp"

#include <gtest/gtest.h>

// The test shop: blocks from 100 coins, the first class raise 1,000, a bonus of 0.5 per class.
class WalletTest : public CareerTest {
protected:
    void SetUp() override {
        CareerTest::SetUp();
        // Both stores are cleared, because a pending award can come from the settings as well as
        // from a race.
        SettingsStore::ResetForTests();
        SaveSystem::ResetForTests();
    }
    // Looks the state up on every call, so it stays valid after a test resets the save system
    // midway.
    static SaveState& State() { return SaveSystem::Instance().GetState(); }
};

TEST_F(WalletTest, TheClassBonusGrowsByHalfTheCoinsPerClass) {
    const struct {
        int level;
        int coins;
        float factor;
        int award;
    } cases[] = {{0, 40, 0.5f, 60}, {1, 40, 1.f, 80}, {2, 7, 1.5f, 18}, {0, 0, 0.5f, 0}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Wallet::ClassBonusFactor(c.level), c.factor) << "level " << c.level;
        EXPECT_EQ(Wallet::RaceAward(c.coins, c.level), c.award) << c.coins << " coins at level " << c.level;
    }
    // 7 x 0.25 + 7 = 8.75, and a crash pays with no bonus.
    EXPECT_EQ(Wallet::RaceAward(7, 0.25f), 9);
    // The f suffix matters: a float is taken as the factor itself, while a plain 0 would mean
    // level 0 and add half the coins.
    EXPECT_EQ(Wallet::RaceAward(17, 0.f), 17);
}

TEST_F(WalletTest, SpendingRefusesAShortBalanceAndBankingStaysUnderTheCeiling) {
    State().PLAYER_COINS = 99;
    EXPECT_FALSE(Wallet::Spend(State(), 100));
    EXPECT_EQ(State().PLAYER_COINS, 99) << "nothing taken";
    EXPECT_FALSE(Wallet::Spend(State(), -5)) << "a negative price is no purchase";
    // A price equal to the balance is accepted and leaves exactly zero.
    EXPECT_TRUE(Wallet::Spend(State(), 99));
    EXPECT_EQ(State().PLAYER_COINS, 0);
    State().PLAYER_COINS = SaveState::MAX_COINS - 1;
    Wallet::Instance().Bank(10);
    EXPECT_EQ(Wallet::Instance().Balance(), SaveState::MAX_COINS);
}

TEST_F(WalletTest, AnUpgradeIsAffordableFromTheCheapestBlockOrTheRaiseWhenTheBarsAreFull) {
    State().PLAYER_COINS = 99;
    EXPECT_FALSE(UpgradeShop::CanAffordAnUpgrade(State()));
    State().PLAYER_COINS = 100;
    EXPECT_TRUE(UpgradeShop::CanAffordAnUpgrade(State()));
    // Fills every stat's bar for the first class, so the 100-coin blocks no longer count.
    for (SaveState::Keys stat : SaveState::ALL_KEYS) State().UPGRADE_VALUES[stat][0] = 4;
    State().PLAYER_COINS = 999;
    EXPECT_FALSE(UpgradeShop::CanAffordAnUpgrade(State())) << "only the raise is left, at 1,000";
    State().PLAYER_COINS = 1000;
    EXPECT_TRUE(UpgradeShop::CanAffordAnUpgrade(State()));
}

TEST_F(WalletTest, ARacesAwardIsBankedRecordedAndCountedUpOnce) {
    State().PLAYER_COINS = 10;
    // Left over from an earlier race. BeginRaceAward has to come before banking so that the record
    // becomes 60 + 25 = 85, without these 33.
    State().COINS_FROM_RACE = 33;
    Wallet::Instance().BeginRaceAward();
    Wallet::Instance().BankAward(60);
    Wallet::Instance().BankAward(25);
    EXPECT_EQ(State().PLAYER_COINS, 95);
    EXPECT_EQ(State().COINS_FROM_RACE, 85) << "the award and the crate after it, recorded afresh";
    // Takes the crate's 25 out of the pending 85, which leaves 60 to count up.
    Wallet::Instance().ReducePendingAward(25);
    EXPECT_EQ(Wallet::Instance().TakePendingAward(), 60);
    EXPECT_EQ(Wallet::Instance().TakePendingAward(), 0) << "counted up once";
    EXPECT_EQ(State().COINS_FROM_RACE, 85) << "the record stays as written";

    // A restart reads the record but counts nothing up: the balance shows in full.
    SaveSystem::Instance().SaveStateToDisk();
    SaveSystem::ResetForTests();
    EXPECT_EQ(State().COINS_FROM_RACE, 85);
    EXPECT_EQ(Wallet::Instance().PendingAward(), 0);
}

TEST_F(WalletTest, AnAwardAnOlderBuildLeftInTheSettingsIsCountedUpOnceAndDropped) {
    State().PLAYER_COINS = 140;
    SettingsStore::SetInt(Wallet::OLD_AWARD_SETTINGS_KEY, 40);
    EXPECT_EQ(Wallet::Instance().TakePendingAward(), 40);
    EXPECT_EQ(State().PLAYER_COINS, 140) << "it was in the balance already";
    EXPECT_FALSE(SettingsStore::HasKey(Wallet::OLD_AWARD_SETTINGS_KEY));
    EXPECT_EQ(Wallet::Instance().TakePendingAward(), 0);
    SettingsStore::SetInt(Wallet::OLD_AWARD_SETTINGS_KEY, -7);
    EXPECT_EQ(Wallet::Instance().PendingAward(), 0) << "a broken value pays nothing";
}

TEST_F(WalletTest, TheFreeCrateWaitsItsTimeFromTheLastOne) {
    const int wait = 28800;
    const struct {
        std::int64_t lastOpened;
        std::int64_t now;
        // Equals lastOpened + wait - now and is not clamped: 1000 + 28800 - 40000 = -10200 means
        // overdue, and a stamp in the future gives more than the full wait.
        std::int64_t remaining;
    } cases[] = {{1000, 1000, 28800}, {1000, 29799, 1}, {1000, 29800, 0}, {1000, 40000, -10200},
                 {50000, 40000, 38800}};
    for (const auto& c : cases) {
        EXPECT_EQ(Wallet::SecondsUntilFreeCrate(c.lastOpened, c.now, wait), c.remaining) << c.lastOpened << " " << c.now;
    }
    // For the result to be 0 the stamp must lie one full wait before now, here 5000 - 28800 =
    // -23800, so a negative stamp is valid.
    EXPECT_EQ(Wallet::SecondsUntilFreeCrate(Wallet::FirstFreeCrateStamp(5000, wait), 5000, wait), 0) << "the first is ready";
}
