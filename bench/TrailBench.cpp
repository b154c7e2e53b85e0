// Five bike trails riding at racing speed, laid and built into strips each frame, once warm;
// allocations are counted. The strips are built as a draw would, without a window.
#include <benchmark/benchmark.h>

#include <array>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "tests/support/CountingAllocator.hpp"

static void TrailFrame(benchmark::State& state) {
    World world;
    std::array<TrailRenderer*, 5> trails{};
    for (size_t i = 0; i < trails.size(); ++i) {
        GameObject& object = world.CreateObject("Trail");
        object.GetTransform().SetPosition({0, 192.f * static_cast<float>(i), 0});
        TrailRenderer& trail = object.AddComponent<TrailRenderer>();
        trail.lifetimeSeconds = 0.4f;
        trail.minVertexDistance = 14;
        trails[i] = &trail;
    }
    CameraView view;
    view.scale = 0.46f;
    float x = 0;
    auto frame = [&] {
        // 1500 units a second with a bob, so points come at varying spacing.
        x += 25;
        for (size_t i = 0; i < trails.size(); ++i) {
            const float y = 192.f * static_cast<float>(i) + 40.f * static_cast<float>((static_cast<int>(x) / 100) % 3);
            trails[i]->Object().GetTransform().SetPosition({x, y, 0});
        }
        world.Step(1.f / 60.f);
        view.center = {x, 400};
        for (TrailRenderer* trail : trails) trail->BuildStrip(view);
    };
    // Warm-up: every trail reaches its working length.
    for (int i = 0; i < 120; ++i) frame();
    size_t frames = 0;
    size_t vertices = 0;
    CountingAllocator::count = 0;
    for (auto _ : state) {
        CountingAllocator::isCounting = true;
        frame();
        CountingAllocator::isCounting = false;
        for (TrailRenderer* trail : trails) vertices += trail->StripVertices().size();
        ++frames;
    }
    state.counters["allocsPerFrame"] = static_cast<double>(CountingAllocator::count) / static_cast<double>(frames);
    state.counters["verticesPerFrame"] = static_cast<double>(vertices) / static_cast<double>(frames);
}
BENCHMARK(TrailFrame);

BENCHMARK_MAIN();
