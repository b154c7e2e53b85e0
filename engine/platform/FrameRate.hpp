#pragma once

// The frame rate the window loop paces to; screens may ask for another.
class FrameRate {
public:
    static constexpr int DEFAULT_FPS = 60;

    static void SetTarget(int framesPerSecond);
    [[nodiscard]] static int Target();
    [[nodiscard]] static double FrameSeconds();
};
