#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Sprite.hpp"

// One named frame animation of a sprite; the animator that holds it plays it.
struct SpriteAnimation {
    std::string name;
    // 0 or less freezes the animation on its frame.
    float fps = 30;
    // Kept with the animation; nothing reads it.
    int priority = 0;
    bool loop = false;
    std::vector<Sprite> sprites;
    // Called when a non-looping animation tries to pass its last frame (again every frame period
    // while it stays current).
    std::function<void()> OnFinish;
    int currentFrame = 0;
    bool finished = false;

    SpriteAnimation() = default;
    SpriteAnimation(std::string animationName, float framesPerSecond, int animationPriority, bool loops);

    [[nodiscard]] int GetCurrentFrame() const { return currentFrame; }
    [[nodiscard]] int GetTotalFrames() const { return static_cast<int>(sprites.size()); }
    [[nodiscard]] bool IsFinished() const { return !loop && finished; }
    void NextFrame();
    void StartPlaying();
    void GoToFrame(int frame);
};
