// Counts heap allocations across the whole test binary (see the counting allocator it includes).
#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/sequence/SequenceRunner.hpp"
#include "engine/tween/TweenRunner.hpp"
#include "engine/tween/Tweens.hpp"
#include "support/CountingAllocator.hpp"


namespace {

constexpr float FRAME_SECONDS = 1.f / 60;

// Counts the allocations made on this thread while it lives.
class AllocationCounter {
public:
    // The count is static state shared by every counter, and each new one sets it back to zero.
    // Two counters alive at once would disturb each other: the inner one wipes the outer one's
    // total, and its destructor ends the counting for both.
    AllocationCounter() {
        CountingAllocator::count = 0;
        CountingAllocator::isCounting = true;
    }
    ~AllocationCounter() { CountingAllocator::isCounting = false; }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    [[nodiscard]] size_t Count() const { return CountingAllocator::count; }
};

class Ticker : public Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

Sequence WaitLong() { co_await WaitSeconds(1000); }
Sequence WaitLongUnscaled() { co_await WaitSecondsUnscaled(1000); }
// The coroutine stores the reference itself, not a copy of the flag, so the caller's variable has
// to stay alive for as long as the condition may still be checked.
Sequence WaitForFlag(const bool& flag) {
    co_await WaitUntil([&flag] { return flag; });
}
Sequence LoopFrames(int& resumes) {
    for (;;) {
        co_await WaitFrame();
        ++resumes;
    }
}
Sequence LoopEndOfFrames(int& resumes) {
    for (;;) {
        co_await WaitEndOfFrame();
        ++resumes;
    }
}
Sequence AwaitLoop(int& resumes) { co_await LoopFrames(resumes); }

TEST(FrameAllocationTest, CounterSeesAnAllocation) {
    size_t count;
    void* memory;
    {
        const AllocationCounter counter;
        // A direct call, which unlike a new-expression the compiler may not leave out.
        memory = ::operator new(64);
        // Read inside the scope but checked after it, so that nothing the test framework allocates
        // for the check gets into the count.
        count = counter.Count();
    }
    ::operator delete(memory);
    EXPECT_EQ(count, 1u);
}

TEST(FrameAllocationTest, SteadyFramesWithWaitingSequencesAndRunningTweensAllocateNothing) {
    World world;
    constexpr int OBJECTS = 40;
    const bool never = false;
    int resumes = 0;
    float sink = 0;
    for (int i = 0; i < OBJECTS; ++i) {
        GameObject& object = world.CreateObject("Object " + std::to_string(i));
        Ticker& ticker = object.AddComponent<Ticker>();
        ticker.StartSequence(WaitLong());
        ticker.StartSequence(WaitLongUnscaled());
        ticker.StartSequence(WaitForFlag(never));
        ticker.StartSequence(LoopFrames(resumes));
        ticker.StartSequence(LoopEndOfFrames(resumes));
        ticker.StartSequence(AwaitLoop(resumes));
        Tweens::Float(object, "CountdownTweenInPos", 0, 1, 1000, Ease::BackOut, [&sink](float v) { sink += v; });
        Tweens::Vector(object, "spinCounterObjectScale", {2, 2, 0}, {5, 5, 0}, 1000, Ease::QuadInOut,
                       [&sink](Vec3 v) { sink += v.x; });
        Tweens::Colour(object, "", Color::White(), Color::Clear(), 1000, Ease::SineOut,
                       [&sink](Color c) { sink += c.a; })
            .Unscaled();
        // The delay far outlasts the test, so this tween stays waiting throughout and covers the
        // case of one that has not begun.
        Tweens::Float(object, "Later", 0, 1, 1, Ease::Linear, {}).Delay(1000);
    }
    // Starts and first steps may allocate; the frames after them must not.
    for (int i = 0; i < 3; ++i) world.Step(FRAME_SECONDS);

    size_t allocations;
    {
        const AllocationCounter counter;
        for (int i = 0; i < 60; ++i) world.Step(FRAME_SECONDS);
        // With scaled time stopped the frame loops still resume in each of the 30 steps, as the
        // total of 93 below requires.
        world.time.timeScale = 0;
        for (int i = 0; i < 30; ++i) world.Step(FRAME_SECONDS);
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
    // Six sequences were started on each object, 240 in all. The LoopFrames that AwaitLoop awaits
    // does not count as one more.
    EXPECT_EQ(world.Sequences().RunningCount(), 6u * OBJECTS);
    EXPECT_EQ(world.Tweens().RunningCount(), 4u * OBJECTS);
    // Three of the six sequences loop and resume once per step: 3 warm-up, 60 normal and 30
    // stopped steps make 93, so 3 * 40 * 93 = 11160.
    EXPECT_EQ(resumes, 3 * OBJECTS * 93) << "the looping sequences resumed every frame";
    // Shows that the setters really ran, since idle tweens would allocate nothing either.
    EXPECT_GT(sink, 0.f);
}

}  // namespace
