#include "career/Wallet.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "career/SaveSystem.hpp"
#include "career/ShopSettings.hpp"
#include "engine/platform/SettingsStore.hpp"

namespace {

// Banked in this run and not counted up yet; in memory only, so a restart never counts it again.
int& Uncounted() {
    static int uncounted = 0;
    return uncounted;
}

// An award that older builds left in the settings is taken over the first time the pending award
// is asked for, and counted up once like one of this run; it is in the balance already.
void TakeOverOldAward() {
    if (!SettingsStore::HasKey(Wallet::OLD_AWARD_SETTINGS_KEY)) return;
    const int old = std::max(SettingsStore::GetInt(Wallet::OLD_AWARD_SETTINGS_KEY, 0), 0);
    SettingsStore::DeleteKey(Wallet::OLD_AWARD_SETTINGS_KEY);
    Uncounted() = SaveState::AddCoins(Uncounted(), old);
}

}  // namespace

float Wallet::ClassBonusFactor(int level) {
    return ShopSettings::Data().ccCoinMultiplier * static_cast<float>(level + 1);
}

int Wallet::RaceAward(int coinsPickedUp, float bonusFactor) {
    const float coins = static_cast<float>(coinsPickedUp);
    // The default rounding mode rounds halves to the even neighbour.
    return static_cast<int>(std::nearbyint(coins * bonusFactor + coins));
}

int Wallet::RaceAward(int coinsPickedUp, int level) { return RaceAward(coinsPickedUp, ClassBonusFactor(level)); }

int Wallet::Balance() { return SaveSystem::GetState().PLAYER_COINS; }

void Wallet::Bank(SaveState& state, std::int64_t coins) { state.PLAYER_COINS = SaveState::AddCoins(state.PLAYER_COINS, coins); }

void Wallet::Bank(std::int64_t coins) { Bank(SaveSystem::GetState(), coins); }

void Wallet::BeginRaceAward() { SaveSystem::GetState().COINS_FROM_RACE = 0; }

void Wallet::BankAward(SaveState& state, std::int64_t coins) {
    Bank(state, coins);
    state.COINS_FROM_RACE = SaveState::AddCoins(state.COINS_FROM_RACE, coins);
    Uncounted() = SaveState::AddCoins(Uncounted(), coins);
}

void Wallet::BankAward(std::int64_t coins) { BankAward(SaveSystem::GetState(), coins); }

void Wallet::TakeBackAward(SaveState& state, int coins) {
    const int taken = std::max(coins, 0);
    Bank(state, -std::int64_t{taken});
    state.COINS_FROM_RACE = std::max(0, state.COINS_FROM_RACE - taken);
    Uncounted() = std::max(0, Uncounted() - taken);
}

bool Wallet::CanAfford(const SaveState& state, int price) { return state.PLAYER_COINS >= price; }

bool Wallet::Spend(SaveState& state, int price) {
    if (price < 0 || !CanAfford(state, price)) return false;
    state.PLAYER_COINS -= price;
    return true;
}

int Wallet::PendingAward() {
    TakeOverOldAward();
    return Uncounted();
}

int Wallet::TakePendingAward() {
    TakeOverOldAward();
    return std::exchange(Uncounted(), 0);
}

void Wallet::ReducePendingAward(int coins) {
    TakeOverOldAward();
    Uncounted() = std::max(0, Uncounted() - std::max(coins, 0));
}

std::int64_t Wallet::SecondsUntilFreeCrate(std::int64_t lastOpened, std::int64_t now, int waitSeconds) {
    return waitSeconds + lastOpened - now;
}

std::int64_t Wallet::FirstFreeCrateStamp(std::int64_t now, int waitSeconds) { return now - waitSeconds; }

void Wallet::ResetForTests() { Uncounted() = 0; }
