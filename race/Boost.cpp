/*
 * Keeps the running boosts, sums their factors and counts them down through their fade.
 */
#include "race/Boost.hpp"

#include <cmath>

#include "engine/core/Math.hpp"

void Boost::AddBoost(int strength, float maxSpeedModifier, float timeInSeconds) {
    boostList.emplace_back(strength, maxSpeedModifier, timeInSeconds);
}

float Boost::GetMaxSpeedModifier() const {
    float modifier = 1;
    // Bonuses add rather than multiply: factors 1.5 and 1.2 give 1.7, not 1.8.
    for (const BoostObj& boost : boostList) modifier += boost.maxSpeedMod - 1;
    return modifier;
}

void Boost::RemoveAllBoost() {
    // A time of 0 or less marks a fade under way.
    std::erase_if(boostList, [](const BoostObj& boost) { return boost.time > 0; });
}

void Boost::UpdateTime(float deltaSeconds) {
    // From the last to the first, so removing one leaves the rest of the walk in place.
    for (size_t i = boostList.size(); i-- > 0;) {
        BoostObj& boost = boostList[i];
        boost.time -= deltaSeconds;
        if (boost.time <= 0) {
            // For a 1.5 boost with a 0.2 s fade, time -0.05 gives blend 0.25 and a factor of
            // 1.375.
            const float blend = Math::Clamp01(1 - std::fabs(boost.time + boost.lerpDownTime) / boost.lerpDownTime);
            boost.maxSpeedMod = Math::Lerp(boost.startMaxSpeedMod, 1, blend);
        }
        if (boost.time + boost.lerpDownTime <= 0) boostList.erase(boostList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
