#pragma once

#include "race/Replay.hpp"

// A one-racer run of `track` finished in `seconds`, as the replay store keeps it: enough for the
// store's bounds, the best run and the cup's time, with no race ridden.
inline Replay OnePlayerRun(int track, double seconds) {
    Replay replay;
    replay.gameVersion = FLIPWHEEL_VERSION;
    replay.track = track;
    replay.trackMinLength = 1000;
    replay.trackMaxLength = 2000;
    ReplayRacer player;
    player.name = "Player";
    player.isPlayer = true;
    replay.racers = {player};
    replay.results = {{1, "Player", seconds, true}};
    return replay;
}
