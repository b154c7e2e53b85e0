#pragma once

#include <cstdint>

// The clock of one world. Game time follows `timeScale`; unscaled time follows the frames.
struct Time {
    // Length of one physics step in seconds.
    float fixedDeltaTime = 1.f / 60.f;
    // A frame longer than this is treated as this long, so a stall does not fast-forward the game.
    float maximumDeltaTime = 1.f / 3.f;
    float timeScale = 1.f;

    // Scaled seconds of this frame; the step length while fixed steps run.
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    uint64_t frameCount = 0;
    // Fraction of a physics step left in the accumulator after this frame's steps, for drawing
    // bodies between their last two steps.
    float fixedStepAlpha = 0;
    bool isInFixedStep = false;
};

// Turns frame times into a whole number of physics steps, carrying the remainder.
class FixedStepAccumulator {
public:
    // At most this many steps run per frame; what is left over is dropped, so a slow machine
    // slows the game down instead of falling further behind each frame.
    static constexpr int MAX_STEPS_PER_FRAME = 8;

    // Adds `scaledSeconds` and returns the number of steps of `stepSeconds` to run now.
    int Advance(double scaledSeconds, double stepSeconds);
    [[nodiscard]] double Remainder() const { return accumulator; }
    void Reset() { accumulator = 0; }

private:
    double accumulator = 0;
};
