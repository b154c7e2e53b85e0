/*
 * Starts a boost at full strength, its fade still ahead.
 */
#include "race/BoostObj.hpp"

BoostObj::BoostObj(int strength, float maxSpeedModifier, float timeInSeconds)
    : boostStrength(strength), startMaxSpeedMod(maxSpeedModifier), maxSpeedMod(maxSpeedModifier), time(timeInSeconds) {}
