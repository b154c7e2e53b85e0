#pragma once

#include <cstdint>
#include <functional>

class TweenRunner;

// A small safe id of one tween in the running world. Once the tween has ended (completed,
// cancelled, replaced, or its object destroyed) the handle is stale: setters do nothing, it reads
// as not running, and both progresses read 0. Setters return the handle so they chain:
// `Tweens::Float(...).Delay(0.2f).Unscaled().OnComplete([this] { Hide(); });`
class TweenHandle {
public:
    constexpr TweenHandle() = default;

    // Seconds to wait before the first step; counted on the tween's own clock.
    TweenHandle Delay(float seconds) const;
    // Runs on real time, so the tween plays on while the game is paused.
    TweenHandle Unscaled() const;
    // Called once after the final step, which delivers exactly the end value. Not called when
    // the tween is cancelled or replaced.
    TweenHandle OnComplete(std::function<void()> onComplete) const;

    [[nodiscard]] bool IsRunning() const;
    // Fraction of the duration behind it, 0..1, as of its latest step; 0 before the first.
    [[nodiscard]] float Progress() const;
    // Progress through the tween's easing curve (may leave 0..1 for back curves).
    [[nodiscard]] float EasedProgress() const;
    // Ends the tween where it is, without its completion callback.
    void Cancel() const;

    explicit operator bool() const { return IsRunning(); }
    constexpr bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenRunner;
    constexpr TweenHandle(uint32_t slotIndex, uint32_t tweenSerial) : index(slotIndex), serial(tweenSerial) {}

    uint32_t index = 0;
    // Unique per tween in this run, 0 for none: a handle from an earlier tween or world never matches.
    uint32_t serial = 0;
};
