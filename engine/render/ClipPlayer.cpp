/*
 * Advances a clip's progress each frame by elapsed time over its length and applies the pose.
 */
#include "engine/render/ClipPlayer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Time.hpp"

#include <cmath>

void ClipPlayer::Play() {
    isPlaying = true;
    SetProgress(0);
}

void ClipPlayer::SetProgress(float value) {
    progress = Math::Clamp01(value);
    if (clip.apply) clip.apply(Object(), progress);
}

void ClipPlayer::OnEnable() {
    if (playsOnEnable) Play();
}

void ClipPlayer::Update() {
    if (!isPlaying) return;
    const Time& time = GetTime();
    const float delta = (usesUnscaledTime ? time.unscaledDeltaTime : time.deltaTime) * speed;
    const float length = std::max(clip.durationSeconds, 1e-3f);
    float next = progress + delta / length;
    if (next >= 1 && clip.loops) {
        // Keeps the overshoot so loops stay in time: 1.2 continues at 0.2.
        next -= std::floor(next);
    } else if (next >= 1) {
        SetProgress(1);
        // Cleared before the event, so a listener may call Play and the restart holds.
        isPlaying = false;
        onFinished();
        return;
    }
    SetProgress(next);
}
