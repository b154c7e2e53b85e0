#include "race/PlayerScore.hpp"

#include "career/SaveSystem.hpp"

void PlayerScore::Start() {
    const SaveState& saved = SaveSystem::GetState();
    AddCoin(saved.PLAYER_COINS, true);
    points += saved.PLAYER_POINTS;
}

void PlayerScore::AddCoin(int val, bool shouldApplyDoubleCoins) {
    coins += val;
    if (shouldApplyDoubleCoins && doubleCoins) coins += val;
    onAddCoins(coins);
}
