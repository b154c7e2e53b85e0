#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

// The coins the player has picked up in this race (the balance stays in the wallet). Counting
// stops when the player's race is over, at the finish or the crash: what the race pays is then
// fixed, and the HUD, the crash popup and the save agree on it. Only the player's bike has one.
class PlayerScore : public Component {
public:
    // Raised with the race's new total after every AddCoin, and with 0 at the start.
    Event<int> onAddCoins;

    // Starts from the saved points (after the bike's builders have subscribed).
    void Start() override;

    // Nothing once counting has stopped.
    void AddCoin(int val, bool shouldApplyDoubleCoins);
    void StopCounting() { isCounting = false; }
    [[nodiscard]] bool IsCounting() const { return isCounting; }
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
    bool isCounting = true;
};
