/*
 * Steps a frame index through a list of sprites, wrapping to 0 when looping and otherwise stopping
 * on the last one.
 */
#include "presentation/SpriteAnimation.hpp"

#include <algorithm>
#include <utility>

SpriteAnimation::SpriteAnimation(std::string animationName, float framesPerSecond, int animationPriority, bool loops)
    : name(std::move(animationName)), fps(framesPerSecond), priority(animationPriority), loop(loops) {}

void SpriteAnimation::NextFrame() {
    ++currentFrame;
    if (currentFrame < GetTotalFrames()) return;
    if (loop) {
        currentFrame = 0;
        return;
    }
    finished = true;
    // With 5 sprites the index went from 4 to 5 and returns to 4; with none, max keeps it at 0.
    currentFrame = std::max(0, GetTotalFrames() - 1);
    if (OnFinish) OnFinish();
}

void SpriteAnimation::StartPlaying() {
    finished = false;
    currentFrame = 0;
}

void SpriteAnimation::GoToFrame(int frame) {
    currentFrame = std::clamp(frame, 0, std::max(0, GetTotalFrames() - 1));
}
