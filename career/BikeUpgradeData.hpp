#pragma once

// The seven performance modifiers of one racer, multiplied into the bike template's tuning.
// All 1 when made, so a new record drives exactly at the authored tuning.
struct BikeUpgradeData {
    float wrongDegreePenaltyModifier = 1;
    float maxSpeedModifier = 1;
    float accModifier = 1;
    float spinAccelerationModifier = 1;
    float spinMaxVelocity = 1;
    float boostSpeedModifier = 1;
    float boostTimeModifier = 1;
};
