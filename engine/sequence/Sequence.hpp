#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

class SequenceRunner;
class WaitSeconds;
class WaitSecondsUnscaled;
class WaitFrame;
class WaitEndOfFrame;
class WaitUntil;

// What a suspended sequence waits for; the runner checks it at frame steps 4 and 6.
enum class SequenceWait : uint8_t { None, Seconds, UnscaledSeconds, Frame, EndOfFrame, Condition };

template <class T>
concept SequenceAwaitable = std::same_as<T, WaitSeconds> || std::same_as<T, WaitSecondsUnscaled> ||
                            std::same_as<T, WaitFrame> || std::same_as<T, WaitEndOfFrame> ||
                            std::same_as<T, WaitUntil>;

// A timed sequence: a coroutine returning Sequence. Calling it only builds its frame; a component
// starts it (`StartSequence(Countdown())`), after which it runs at once up to its first wait and
// then belongs to the world's runner, which destroys it when the component goes away.
// A sequence that is never started destroys its frame when this handle is dropped.
//
// Inside, `co_await` one of the waits below or another Sequence, which runs inline: the caller
// resumes when it ends and an exception it lets out is thrown again at the `co_await`.
class [[nodiscard]] Sequence {
public:
    struct Promise;
    using promise_type = Promise;
    using Frame = std::coroutine_handle<Promise>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept;
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    // False once handed to the runner or moved from.
    [[nodiscard]] bool IsPending() const { return static_cast<bool>(frame); }

private:
    friend class SequenceRunner;
    class ChildAwaiter;

    explicit Sequence(Frame owned) : frame(owned) {}
    Frame Release() { return std::exchange(frame, {}); }

    Frame frame;
};

// Runs an awaited sequence as part of its caller: same owner, same slot in the runner.
class Sequence::ChildAwaiter {
public:
    explicit ChildAwaiter(Sequence&& awaited) : child(std::move(awaited)) {}
    [[nodiscard]] bool await_ready() const noexcept { return !child.frame; }
    std::coroutine_handle<> await_suspend(Frame parent) const noexcept;
    void await_resume() const;

private:
    // Destroyed with the caller's frame, so stopping the caller stops the child too.
    Sequence child;
};

struct Sequence::Promise {
    struct FinalAwaiter {
        [[nodiscard]] bool await_ready() const noexcept { return false; }
        // A child hands control straight back to its caller; a root returns to the runner.
        std::coroutine_handle<> await_suspend(Frame finished) const noexcept;
        void await_resume() const noexcept {}
    };

    Sequence get_return_object() noexcept { return Sequence(Frame::from_promise(*this)); }
    // Nothing runs until the runner starts it, so a sequence never started costs only its frame.
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { failure = std::current_exception(); }

    template <class Wait>
        requires SequenceAwaitable<std::remove_cvref_t<Wait>>
    Wait&& await_transform(Wait&& wait) const noexcept {
        return std::forward<Wait>(wait);
    }
    ChildAwaiter await_transform(Sequence&& child) const noexcept { return ChildAwaiter(std::move(child)); }
    template <class Other>
    std::suspend_never await_transform(Other&&) const noexcept {
        static_assert(sizeof(Other) == 0,
                      "a Sequence can co_await only WaitSeconds, WaitSecondsUnscaled, WaitFrame, "
                      "WaitEndOfFrame, WaitUntil or another Sequence (as a temporary or std::move'd)");
        return {};
    }

    // Called by the waits: tells the runner what `waiting` (this coroutine) now waits for.
    void BeginWait(Frame waiting, SequenceWait wait, float seconds,
                   const std::function<bool()>* condition) const noexcept;

    // Set when the runner starts the root, and passed down to each awaited child.
    SequenceRunner* runner = nullptr;
    uint32_t slotId = 0;
    std::coroutine_handle<> continuation;
    std::exception_ptr failure;
};

// Resumes at frame step 4 of the first frame whose game time has advanced by `seconds` since the
// wait began; zero or negative waits one frame. Game time stands still at time scale 0.
class WaitSeconds {
public:
    explicit WaitSeconds(float seconds) : durationSeconds(seconds) {}
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Frame waiting) const noexcept;
    void await_resume() const noexcept {}

private:
    float durationSeconds;
};

// As WaitSeconds, on real (unscaled) time: runs on while the game is paused.
class WaitSecondsUnscaled {
public:
    explicit WaitSecondsUnscaled(float seconds) : durationSeconds(seconds) {}
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Frame waiting) const noexcept;
    void await_resume() const noexcept {}

private:
    float durationSeconds;
};

// Resumes at frame step 4 of the next frame.
class WaitFrame {
public:
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Frame waiting) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes at frame step 6 (after drawing) of this frame; awaited during step 6 itself, of the next.
class WaitEndOfFrame {
public:
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Frame waiting) const noexcept;
    void await_resume() const noexcept {}
};

// Checks the condition at frame step 4 of every frame after the one the wait began in, and
// resumes at the first check that is true. Never resuming in the same frame keeps a loop over
// a condition that stays true from hanging the frame. An empty condition counts as true.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> isDone) : condition(std::move(isDone)) {}
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Frame waiting) const noexcept;
    void await_resume() const noexcept {}

private:
    // Lives in the waiting coroutine's frame; the runner calls it through a pointer.
    std::function<bool()> condition;
};
