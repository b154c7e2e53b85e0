#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

// The player's running coin total in a race: the saved balance plus the coins collected, so the
// coins won are the total minus the saved balance. Only the player's bike has one.
class PlayerScore : public Component {
public:
    // Raised with the new total after every AddCoin.
    Event<int> onAddCoins;

    // Starts from the saved balance and points (after the bike's builders have subscribed).
    void Start() override;

    void AddCoin(int val, bool shouldApplyDoubleCoins);
    [[nodiscard]] int GetCoins() const { return coins; }
    void AddPoints(int val) { points += val; }
    [[nodiscard]] int GetPoints() const { return points; }
    void SetDoubleCoins(bool isActive) { doubleCoins = isActive; }
    [[nodiscard]] bool IsDoubleCoinActive() const { return doubleCoins; }
    void SetRewardBox(bool isTaken) { haveRewardBox = isTaken; }
    [[nodiscard]] bool GetRewardBox() const { return haveRewardBox; }

private:
    int coins = 0;
    int points = 0;
    bool doubleCoins = false;
    bool haveRewardBox = false;
};
