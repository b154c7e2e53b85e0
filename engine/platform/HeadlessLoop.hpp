#pragma once

#include <cstdint>
#include <functional>

class World;

// Runs the world's frames without a window, each exactly `frameSeconds` long, so a run with a
// given seed plays out the same every time.
class HeadlessLoop {
public:
    float frameSeconds = 1.f / 60.f;
    // 0: no limit, run until the application asks to quit or `isFinished` says so.
    uint64_t maxFrames = 0;
    // Checked after every frame; true ends the run.
    std::function<bool()> isFinished;

    // Returns the number of frames run. Tells the world the application quits when it ends.
    uint64_t Run(World& world) const;
};
