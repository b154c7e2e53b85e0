// Frame costs of the engine core: many updating components, running tweens, waiting sequences.
// Each figure is the mean time of one World::Step(1/60) with that load.
#include <cstdint>

#include <benchmark/benchmark.h>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/tween/Tweens.hpp"

namespace {

constexpr float FRAME_SECONDS = 1.f / 60;
// Long enough that no tween or wait ends during a run.
constexpr float NEVER_SECONDS = 1e7f;

class Ticker : public Component {
public:
    uint64_t ticks = 0;
    void Update() override { ++ticks; }
};

// Target: at most 1 ms for 10,000.
void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    World world;
    const auto count = state.range(0);
    for (int64_t i = 0; i < count; ++i) world.CreateObject("Ticker").AddComponent<Ticker>();
    world.Step(FRAME_SECONDS);
    for (auto _ : state) world.Step(FRAME_SECONDS);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// Target: at most 0.3 ms for 1,000. A third each of float, vector and colour tweens.
void BM_FrameWithRunningTweens(benchmark::State& state) {
    World world;
    const auto count = state.range(0);
    float sink = 0;
    for (int64_t i = 0; i < count; ++i) {
        GameObject& object = world.CreateObject("Tweened");
        switch (i % 3) {
            case 0:
                Tweens::Float(object, "CountdownTweenInPos", 0, 1, NEVER_SECONDS, Ease::BackOut,
                              [&sink](float v) { sink += v; });
                break;
            case 1:
                Tweens::Vector(object, "spinCounterObjectScale", {2, 2, 0}, {5, 5, 0}, NEVER_SECONDS, Ease::QuadInOut,
                               [&sink](Vec3 v) { sink += v.x; });
                break;
            default:
                Tweens::Colour(object, "CountdownTweenOutAlpha", Color::White(), Color::Clear(), NEVER_SECONDS,
                               Ease::Linear, [&sink](Color c) { sink += c.a; });
                break;
        }
    }
    world.Step(FRAME_SECONDS);
    for (auto _ : state) world.Step(FRAME_SECONDS);
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithRunningTweens)->Arg(1'000)->Unit(benchmark::kMicrosecond);

Sequence WaitForever() { co_await WaitSeconds(NEVER_SECONDS); }
Sequence WaitForFlag(const bool& flag) {
    co_await WaitUntil([&flag] { return flag; });
}

// Target: at most 0.5 ms for 10,000. Second argument: 0 waits on time, 1 on a false condition.
void BM_FrameWithWaitingSequences(benchmark::State& state) {
    constexpr int64_t SEQUENCES_PER_OWNER = 100;
    World world;
    const auto count = state.range(0);
    const bool isConditionWait = state.range(1) != 0;
    const bool never = false;
    for (int64_t owners = 0; owners < count / SEQUENCES_PER_OWNER; ++owners) {
        Component& owner = world.CreateObject("Waiting").AddComponent<Component>();
        for (int64_t i = 0; i < SEQUENCES_PER_OWNER; ++i) {
            owner.StartSequence(isConditionWait ? WaitForFlag(never) : WaitForever());
        }
    }
    world.Step(FRAME_SECONDS);
    for (auto _ : state) world.Step(FRAME_SECONDS);
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel(isConditionWait ? "WaitUntil(false)" : "WaitSeconds(long)");
}
BENCHMARK(BM_FrameWithWaitingSequences)->Args({10'000, 0})->Args({10'000, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
