#include "race/PlayerScore.hpp"

#include "career/SaveSystem.hpp"

#include <cstdint>

void PlayerScore::Start() {
    const SaveState& saved = SaveSystem::GetState();
    AddCoin(saved.PLAYER_COINS, true);
    points += saved.PLAYER_POINTS;
}

void PlayerScore::AddCoin(int val, bool shouldApplyDoubleCoins) {
    // Held at the coin ceiling: a huge saved balance must not wrap to a negative total.
    const std::int64_t amount = shouldApplyDoubleCoins && doubleCoins ? std::int64_t{val} * 2 : val;
    coins = SaveState::AddCoins(coins, amount);
    onAddCoins(coins);
}
