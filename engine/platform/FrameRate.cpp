#include "engine/platform/FrameRate.hpp"

#include <algorithm>

namespace {
int targetFps = FrameRate::DEFAULT_FPS;
}  // namespace

// Kept within what a display can show and what keeps the loop responsive.
void FrameRate::SetTarget(int framesPerSecond) { targetFps = std::clamp(framesPerSecond, 10, 240); }
int FrameRate::Target() { return targetFps; }
double FrameRate::FrameSeconds() { return 1.0 / targetFps; }
