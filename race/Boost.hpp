#pragma once

#include <vector>

#include "race/BoostObj.hpp"

// The speed boosts running on one bike, in the order added. Together they raise the bike's top
// speed and ground acceleration by one factor: 1 plus the sum of each boost's factor minus 1.
class Boost {
public:
    void AddBoost(int strength, float maxSpeedModifier, float timeInSeconds);
    [[nodiscard]] float GetMaxSpeedModifier() const;
    // True while any boost runs, fading ones included.
    [[nodiscard]] bool IsBoostActive() const { return !boostList.empty(); }
    // Ends the boosts still at full strength; fading ones finish their fade.
    void RemoveAllBoost();
    // The per-frame countdown.
    void UpdateTime(float deltaSeconds);
    [[nodiscard]] const std::vector<BoostObj>& BoostList() const { return boostList; }

private:
    std::vector<BoostObj> boostList;
};
