#pragma once

// One running speed boost: full strength for `time` seconds, then a linear fade back to a factor
// of 1 over `lerpDownTime`, during which `time` runs negative.
struct BoostObj {
    BoostObj(int strength, float maxSpeedModifier, float timeInSeconds);

    int boostStrength;
    float startMaxSpeedMod;
    float maxSpeedMod;
    float time;
    float lerpDownTime = 0.2f;
};
