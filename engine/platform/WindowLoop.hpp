#pragma once

#include "engine/platform/Window.hpp"

#include <cstdint>
#include <string>

class World;

struct WindowLoopOptions {
    WindowSettings window;
    // Loaded before the first frame.
    std::string firstScene;
    // A PNG of the window is saved once `screenshotAtSeconds` of real time have run, then the loop ends.
    std::string screenshotPath;
    double screenshotAtSeconds = 0;
    // 0: no limit.
    uint64_t maxFrames = 0;
};

// Runs the world's frames in a window: input snapshot and pointer events at the start of each
// frame, world cameras then canvases at the drawing step. Frames are paced to the target frame
// rate (60 a second unless a screen asks otherwise): the loop sleeps out what is left of each
// frame, so it idles lightly where vsync does not wait. SIGINT and SIGTERM end it like the close
// button, and the settings store is saved on every way out.
class WindowLoop {
public:
    explicit WindowLoop(WindowLoopOptions loopOptions) : options(std::move(loopOptions)) {}

    // The process exit status: 0 after a normal end, 1 when no window could be opened (the reason
    // and a hint to use --headless go to the standard error), 2 when the screenshot failed.
    int Run(World& world);

private:
    WindowLoopOptions options;
};
