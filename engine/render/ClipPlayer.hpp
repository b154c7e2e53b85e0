#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/render/AnimationClip.hpp"

// Plays one animation clip on its object, from the start each time the object becomes active
// (unless told otherwise). A one-shot clip holds its last pose when it ends.
class ClipPlayer : public Component {
public:
    AnimationClip clip;
    bool playsOnEnable = true;
    bool usesUnscaledTime = false;
    float speed = 1;
    // Raised when a one-shot clip reaches its end.
    Event<> onFinished;

    ClipPlayer() = default;
    explicit ClipPlayer(AnimationClip played) : clip(std::move(played)) {}

    void Play();
    void Stop() { isPlaying = false; }
    [[nodiscard]] bool IsPlaying() const { return isPlaying; }
    // The state's progress, 0..1.
    [[nodiscard]] float Progress() const { return progress; }
    // Jumps to a point of the clip and shows it.
    void SetProgress(float value);

    void OnEnable() override;
    void Update() override;

private:
    float progress = 0;
    bool isPlaying = false;
};
