// Replaces the global allocation functions for the whole test binary. They always forward to
// malloc/free and only count while a test on the same thread has asked them to.
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/sequence/SequenceRunner.hpp"
#include "engine/tween/TweenRunner.hpp"
#include "engine/tween/Tweens.hpp"

namespace {

// Plain thread-locals: constant-initialised, so reading them inside operator new never allocates.
thread_local bool isCountingAllocations = false;
thread_local size_t allocationCount = 0;

void* Allocate(std::size_t size, std::size_t alignment = 0) {
    if (isCountingAllocations) ++allocationCount;
    if (size == 0) size = 1;
    for (;;) {
        // aligned_alloc wants a size that is a multiple of the alignment.
        void* memory = alignment == 0 ? std::malloc(size)
                                      : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
        if (memory) return memory;
        const std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* AllocateOrNull(std::size_t size, std::size_t alignment = 0) noexcept {
    try {
        return Allocate(size, alignment);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }

namespace {

constexpr float FRAME_SECONDS = 1.f / 60;

// Counts the allocations made on this thread while it lives.
class AllocationCounter {
public:
    AllocationCounter() {
        allocationCount = 0;
        isCountingAllocations = true;
    }
    ~AllocationCounter() { isCountingAllocations = false; }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    [[nodiscard]] size_t Count() const { return allocationCount; }
};

class Ticker : public Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

Sequence WaitLong() { co_await WaitSeconds(1000); }
Sequence WaitLongUnscaled() { co_await WaitSecondsUnscaled(1000); }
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
        Tweens::Float(object, "Later", 0, 1, 1, Ease::Linear, {}).Delay(1000);
    }
    // Starts and first steps may allocate; the frames after them must not.
    for (int i = 0; i < 3; ++i) world.Step(FRAME_SECONDS);

    size_t allocations;
    {
        const AllocationCounter counter;
        for (int i = 0; i < 60; ++i) world.Step(FRAME_SECONDS);
        world.time.timeScale = 0;
        for (int i = 0; i < 30; ++i) world.Step(FRAME_SECONDS);
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(world.Sequences().RunningCount(), 6u * OBJECTS);
    EXPECT_EQ(world.Tweens().RunningCount(), 4u * OBJECTS);
    EXPECT_EQ(resumes, 3 * OBJECTS * 93) << "the looping sequences resumed every frame";
    EXPECT_GT(sink, 0.f);
}

}  // namespace
