/*
 * Works out race awards and moves coins in and out of a SaveState. An award goes into three totals
 * at once: the balance and the race's record, both in the state, and m_Uncounted, which lives only
 * in this object. The calls that read or reduce the pending award first fold in one left in the
 * settings.
 */
#include "career/Wallet.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "career/SaveSystem.hpp"
#include "career/ShopSettings.hpp"
#include "engine/platform/SettingsStore.hpp"

void Wallet::TakeOverOldAward() {
    if (!SettingsStore::HasKey(OLD_AWARD_SETTINGS_KEY)) return;
    // A negative stored value counts as 0. The key is deleted next, so later calls return at the
    // check above.
    const int old = std::max(SettingsStore::GetInt(OLD_AWARD_SETTINGS_KEY, 0), 0);
    SettingsStore::DeleteKey(OLD_AWARD_SETTINGS_KEY);
    m_Uncounted = SaveState::AddCoins(m_Uncounted, old);
}

float Wallet::ClassBonusFactor(int level) {
    return ShopSettings::Data().ccCoinMultiplier * static_cast<float>(level + 1);
}

int Wallet::RaceAward(int coinsPickedUp, float bonusFactor) {
    const float coins = static_cast<float>(coinsPickedUp);
    // The default rounding mode rounds halves to the even neighbour.
    return static_cast<int>(std::nearbyint(coins * bonusFactor + coins));
}

int Wallet::RaceAward(int coinsPickedUp, int level) { return RaceAward(coinsPickedUp, ClassBonusFactor(level)); }

int Wallet::Balance() { return SaveSystem::Instance().GetState().PLAYER_COINS; }

void Wallet::Bank(SaveState& state, std::int64_t coins) { state.PLAYER_COINS = SaveState::AddCoins(state.PLAYER_COINS, coins); }

void Wallet::Bank(std::int64_t coins) { Bank(SaveSystem::Instance().GetState(), coins); }

// Only the race's record restarts; an earlier award not yet counted up stays pending.
void Wallet::BeginRaceAward() { SaveSystem::Instance().GetState().COINS_FROM_RACE = 0; }

void Wallet::BankAward(SaveState& state, std::int64_t coins) {
    Bank(state, coins);
    state.COINS_FROM_RACE = SaveState::AddCoins(state.COINS_FROM_RACE, coins);
    m_Uncounted = SaveState::AddCoins(m_Uncounted, coins);
}

void Wallet::BankAward(std::int64_t coins) { BankAward(SaveSystem::Instance().GetState(), coins); }

void Wallet::TakeBackAward(SaveState& state, int coins) {
    // A negative amount takes nothing. Each total stops at 0 by itself: taking back 50 with 30
    // pending leaves 0 pending.
    const int taken = std::max(coins, 0);
    Bank(state, -std::int64_t{taken});
    state.COINS_FROM_RACE = std::max(0, state.COINS_FROM_RACE - taken);
    m_Uncounted = std::max(0, m_Uncounted - taken);
}

bool Wallet::CanAfford(const SaveState& state, int price) { return state.PLAYER_COINS >= price; }

bool Wallet::Spend(SaveState& state, int price) {
    // A negative price is refused, since subtracting it would add coins.
    if (price < 0 || !CanAfford(state, price)) return false;
    state.PLAYER_COINS -= price;
    return true;
}

int Wallet::PendingAward() {
    TakeOverOldAward();
    return m_Uncounted;
}

int Wallet::TakePendingAward() {
    TakeOverOldAward();
    return std::exchange(m_Uncounted, 0);
}

void Wallet::ReducePendingAward(int coins) {
    TakeOverOldAward();
    m_Uncounted = std::max(0, m_Uncounted - std::max(coins, 0));
}

std::int64_t Wallet::SecondsUntilFreeCrate(std::int64_t lastOpened, std::int64_t now, int waitSeconds) {
    // Opened at 1000 with a wait of 300, the crate has 100 seconds left at 1200 and is ready at
    // 1300.
    return waitSeconds + lastOpened - now;
}

// At 1000 with a wait of 300 the stamp is 700, for which SecondsUntilFreeCrate gives 300 + 700 -
// 1000 = 0.
std::int64_t Wallet::FirstFreeCrateStamp(std::int64_t now, int waitSeconds) { return now - waitSeconds; }

void Wallet::ResetForTests() { Services::Remake<Wallet>(); }
