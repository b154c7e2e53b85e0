// A frame of the track generator and the backdrop, with the pool warm; allocations are counted.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <new>

#include "career/LevelInfo.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "track/EnvironmentDecider.hpp"
#include "track/RandomLevelCreator.hpp"
#include "track/TerrainCreater.hpp"

namespace {

// Plain thread-locals: constant-initialised, so reading them inside operator new never allocates.
thread_local bool isCounting = false;
thread_local size_t allocations = 0;

void* Allocate(std::size_t size, std::size_t alignment = 0) {
    if (isCounting) ++allocations;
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

static void TrackFrame(benchmark::State& state) {
    World world;
    auto& camera = world.CreateObject("Camera").AddComponent<Camera>();
    camera.orthographicSize = 700;
    camera.aspectOverride = 16.f / 9.f;
    GameObject& deciderObject = world.CreateObject("EnvironmentDecider");
    deciderObject.SetActive(false);
    auto& decider = deciderObject.AddComponent<EnvironmentDecider>();
    decider.envOverride = EnvType::DESERT;
    deciderObject.SetActive(true);
    auto& terrain = world.CreateObject("Terrain").AddComponent<TerrainCreater>();
    terrain.cam = camera;
    terrain.envDecider = decider;
    auto& creator = world.CreateObject("Creator").AddComponent<RandomLevelCreator>();
    creator.cam = camera;
    creator.terrainCreater = terrain;
    LevelInfo level;
    level.index = 7;
    level.trackMinLength = 100000000;
    level.trackMaxLength = 100000001;
    creator.SetUp(level, 0, 0);
    GameObject& bike = world.CreateObject("Bike");
    creator.SetBikes({Ref<GameObject>(bike)});
    float x = 0;
    // Warm-up: the pools fill and every list reaches its working size.
    for (int i = 0; i < 3000; ++i) {
        x += 20;
        bike.GetTransform().SetPosition({x, 0, 0});
        camera.GetTransform().SetPosition({x, 400, -10});
        world.Step(1.f / 60.f);
    }
    size_t frames = 0;
    allocations = 0;
    for (auto _ : state) {
        x += 20;
        bike.GetTransform().SetPosition({x, 0, 0});
        camera.GetTransform().SetPosition({x, 400, -10});
        isCounting = true;
        world.Step(1.f / 60.f);
        isCounting = false;
        ++frames;
    }
    state.counters["allocsPerFrame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(TrackFrame);

BENCHMARK_MAIN();
