/*
 * Moves control between a sequence, the sequences it awaits and the runner. An awaited child takes
 * over its caller's runner and slot id, so whichever coroutine waits reports to the same slot
 * through Promise::BeginWait. When a child ends, its final awaiter resumes the caller, which then
 * picks up any exception the child stored.
 */
#include "engine/sequence/Sequence.hpp"

#include <cassert>

#include "engine/sequence/SequenceRunner.hpp"

Sequence::Sequence(Sequence&& other) noexcept : frame(other.Release()) {}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        // The frame held so far has no other owner, so it is destroyed before being replaced.
        if (frame) frame.destroy();
        frame = other.Release();
    }
    return *this;
}

Sequence::~Sequence() {
    if (frame) frame.destroy();
}

std::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Frame parent) const noexcept {
    Promise& childPromise = child.frame.promise();
    const Promise& parentPromise = parent.promise();
    childPromise.continuation = parent;
    childPromise.runner = parentPromise.runner;
    childPromise.slotId = parentPromise.slotId;
    // Returning the handle starts the child at once, in place of the suspended caller.
    return child.frame;
}

void Sequence::ChildAwaiter::await_resume() const {
    // An empty child skips suspension and still arrives here, hence the null check. An exception
    // the caller does not catch is stored in its own promise and so climbs to the root.
    if (child.frame && child.frame.promise().failure) std::rethrow_exception(child.frame.promise().failure);
}

std::coroutine_handle<> Sequence::Promise::FinalAwaiter::await_suspend(Frame finished) const noexcept {
    const std::coroutine_handle<> caller = finished.promise().continuation;
    // A root has no continuation; the no-op handle makes the runner's resume() call return.
    return caller ? caller : std::noop_coroutine();
}

void Sequence::Promise::BeginWait(Frame waiting, SequenceWait wait, float seconds,
                                  const std::function<bool()>* condition) const noexcept {
    assert(runner && "a sequence waited without being started by a component");
    runner->BeginWait(slotId, waiting, wait, seconds, condition);
}

void WaitSeconds::await_suspend(Sequence::Frame waiting) const noexcept {
    waiting.promise().BeginWait(waiting, SequenceWait::Seconds, durationSeconds, nullptr);
}

void WaitSecondsUnscaled::await_suspend(Sequence::Frame waiting) const noexcept {
    waiting.promise().BeginWait(waiting, SequenceWait::UnscaledSeconds, durationSeconds, nullptr);
}

void WaitFrame::await_suspend(Sequence::Frame waiting) const noexcept {
    waiting.promise().BeginWait(waiting, SequenceWait::Frame, 0, nullptr);
}

void WaitEndOfFrame::await_suspend(Sequence::Frame waiting) const noexcept {
    waiting.promise().BeginWait(waiting, SequenceWait::EndOfFrame, 0, nullptr);
}

void WaitUntil::await_suspend(Sequence::Frame waiting) const noexcept {
    // Passes the address, not a copy: this awaiter stays in the suspended coroutine's frame until
    // it resumes.
    waiting.promise().BeginWait(waiting, SequenceWait::Condition, 0, &condition);
}
