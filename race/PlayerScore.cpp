#include "race/PlayerScore.hpp"

#include "career/SaveSystem.hpp"

#include <cstdint>

void PlayerScore::Start() {
    points += SaveSystem::Instance().GetState().PLAYER_POINTS;
    onAddCoins(coins);
}

void PlayerScore::AddCoin(int val, bool shouldApplyDoubleCoins) {
    if (!isCounting) return;
    // Held at the coin ceiling: a huge saved balance must not wrap to a negative total.
    const std::int64_t amount = shouldApplyDoubleCoins && doubleCoins ? std::int64_t{val} * 2 : val;
    coins = SaveState::AddCoins(coins, amount);
    onAddCoins(coins);
}
