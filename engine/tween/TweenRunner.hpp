#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenHandle.hpp"

class GameObject;
struct Time;

// Advances the tweens of one world at frame step 4, in the order they were started. Game code
// uses the `Tweens::` functions; this runs what they start.
//
// A tween belongs to an object: it ends silently once the object is destroyed, and runs on while
// the object is inactive (a panel's fade-out that deactivates it at the end must keep going, and
// one started just before the panel is shown must not be lost). A tween started from a tween
// callback takes its first step in the next frame, so a chain started from a completion callback
// does not get the same frame's time twice.
//
// Callbacks may start, cancel and replace tweens, their own included. Running tweens allocate
// nothing per frame: callbacks and names are stored when a tween starts and slots are reused.
class TweenRunner {
public:
    // Receives the eased progress of each step; the `Tweens::` functions turn it into a value.
    using StepFunction = std::function<void(float easedProgress)>;

    TweenRunner() = default;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // A non-empty name replaces (cancels, without completion) the tween of that name running on the
    // same object. A negative or NaN duration counts as 0: the tween completes at its next step.
    TweenHandle Start(GameObject& owner, std::string_view name, float durationSeconds, Easing ease,
                      StepFunction onStep);

    void SetDelay(TweenHandle tween, float seconds);
    void SetUnscaled(TweenHandle tween, bool isUnscaled);
    void SetOnComplete(TweenHandle tween, std::function<void()> onComplete);
    void Cancel(TweenHandle tween);
    // Empty names match nothing.
    void Cancel(const GameObject& owner, std::string_view name);
    void CancelAll(const GameObject& owner);

    [[nodiscard]] bool IsRunning(TweenHandle tween) const;
    [[nodiscard]] bool IsRunning(const GameObject& owner, std::string_view name) const;
    [[nodiscard]] float Progress(TweenHandle tween) const;
    [[nodiscard]] float EasedProgress(TweenHandle tween) const;

    // Frame step 4.
    void Advance(const Time& time);
    [[nodiscard]] size_t RunningCount() const { return runningCount; }

private:
    struct Tween {
        Ref<GameObject> owner;
        std::string name;
        StepFunction onStep;
        std::function<void()> onComplete;
        Easing ease;
        // Time on the tween's own clock since it started, delay included.
        double elapsedSeconds = 0;
        float durationSeconds = 0;
        float delaySeconds = 0;
        float progress = 0;
        uint32_t idIndex = 0;
        bool isUnscaled = false;
        bool hasStepped = false;
        bool isEnded = false;
    };

    // Tweens move when ended ones are dropped; a handle's index names an entry here, which does not.
    struct IdEntry {
        // 0 while free.
        uint32_t serial = 0;
        uint32_t position = 0;
    };

    [[nodiscard]] const Tween* Find(TweenHandle tween) const;
    [[nodiscard]] Tween* Find(TweenHandle tween);
    [[nodiscard]] size_t FindNamed(Handle owner, std::string_view name) const;
    void Step(size_t position, bool isFinal);
    void End(size_t position);
    static void ReportFailure(const Tween& tween, const std::exception_ptr& failure);
    void DropEnded();

    std::vector<Tween> tweens;
    std::vector<IdEntry> ids;
    std::vector<uint32_t> freeIds;
    size_t runningCount = 0;
    bool hasEnded = false;
};
