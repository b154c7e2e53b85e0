#pragma once

#include <cstdint>

#include "base/Services.hpp"
#include "career/SaveState.hpp"

// The coin economy: the one place that pays, banks and spends coins and knows the rules behind
// them. A race pays what was picked up plus the engine-class bonus on it; the award is banked into
// the balance at once and recorded beside it in the save (COINS_FROM_RACE), so the one write at
// the end of a race holds both. The part banked in this run that the map has not counted up yet
// is the pending award: the map counts it up once, and a restart (after which the balance simply
// shows in full) never counts an award up a second time. The free crate's wait is a rule of the
// economy too. The wallet changes the state in memory only: whoever ends a piece of play (a race,
// a purchase) writes it. One object, made with the game's services (Wallet::Instance()).
class Wallet : public Service<Wallet> {
public:
    // Settings key under which older builds handed the award to the map; read once, then dropped.
    static constexpr const char* OLD_AWARD_SETTINGS_KEY = "CoinsFromRace";

    // The race coin bonus factor at an engine-class level: ccCoinMultiplier x (level + 1).
    [[nodiscard]] static float ClassBonusFactor(int level);
    // Coins paid for a race: what was picked up plus the bonus factor times it, rounded to the
    // nearest coin, halves to even. A crash pays with the factor 0.
    [[nodiscard]] static int RaceAward(int coinsPickedUp, float bonusFactor);
    // The same at an engine-class level.
    [[nodiscard]] static int RaceAward(int coinsPickedUp, int level);

    [[nodiscard]] int Balance();
    // balance + coins, held within 0..MAX_COINS.
    void Bank(SaveState& state, std::int64_t coins);
    void Bank(std::int64_t coins);
    // A race's outcome starts: its award is recorded afresh.
    void BeginRaceAward();
    // Banks `coins` won by a race (or its crates) and adds them to the award the map counts up.
    void BankAward(SaveState& state, std::int64_t coins);
    void BankAward(std::int64_t coins);
    // Takes back coins BankAward banked (a crate's prize a re-roll replaces), in memory.
    void TakeBackAward(SaveState& state, int coins);
    [[nodiscard]] static bool CanAfford(const SaveState& state, int price);
    // Takes `price` off the balance; false, changing nothing, when the balance is short.
    static bool Spend(SaveState& state, int price);

    // The award banked in this run since the map last counted one up.
    [[nodiscard]] int PendingAward();
    // The pending award, which is then 0: the map counts it up once.
    int TakePendingAward();
    // Takes `coins` off the pending award (they are shown already), never below 0.
    void ReducePendingAward(int coins);

    // Seconds until the free crate is ready, given when the last one was opened and the wait
    // between crates: 0 or less is ready; more than the wait means the clock went back past the
    // last crate, and the wait starts again from now.
    [[nodiscard]] static std::int64_t SecondsUntilFreeCrate(std::int64_t lastOpened, std::int64_t now,
                                                            int waitSeconds);
    // The stamp that makes the very first free crate ready at once.
    [[nodiscard]] static std::int64_t FirstFreeCrateStamp(std::int64_t now, int waitSeconds);

    // Puts the wallet back as made: no pending award (a fresh run).
    static void ResetForTests();

private:
    // An award that older builds left in the settings is taken over the first time the pending
    // award is asked for, and counted up once like one of this run; it is in the balance already.
    void TakeOverOldAward();

    // Banked in this run and not counted up yet; in memory only, so a restart never counts it again.
    int m_Uncounted = 0;
};
