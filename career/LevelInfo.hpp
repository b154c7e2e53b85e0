#pragma once

#include "career/BikeInfo.hpp"
#include "career/LevelType.hpp"

#include <memory>
#include <vector>

// One championship track as created: its racers (the player's record first) and length bounds.
struct LevelInfo {
    // The track's number, from 1.
    int index = 1;
    // Best placement the player reached here; 99 until raced.
    int playerPlacement = 99;
    // A win here unlocked the next track.
    bool completed = false;
    LevelType levelType = LevelType::NORMAL;
    std::vector<std::shared_ptr<BikeInfo>> raceInfoList;
    // World units along the track; the maximum is exclusive when the length is drawn.
    int trackMinLength = 0;
    int trackMaxLength = 0;
    // Races lost here since the last win or since the track was made, and how much strength the
    // opponents have given up for them.
    int lossesInARow = 0;
    float easedBy = 0;
    // The garage raised the engine class after the last race ended: a track made now starts its
    // opponents at the new class's start value. A track made before the next race inherits it;
    // the end of a race clears it.
    bool isClassJustRaised = false;
};
