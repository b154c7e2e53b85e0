// A frame of the track generator and the backdrop, with the pool warm; allocations are counted.
#include <benchmark/benchmark.h>

#include "career/LevelInfo.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "scenes/GameServices.hpp"
#include "engine/render/Camera.hpp"
#include "track/EnvironmentDecider.hpp"
#include "track/RandomLevelCreator.hpp"
#include "track/TerrainCreater.hpp"
#include "tests/support/CountingAllocator.hpp"

// Times one world step while a bike and the camera ride 20 units further along a generated track
// each frame, and averages the allocations made inside that step. The world is built by hand and
// wired together before SetUp runs. A long untimed ride then comes before the measured loop.
static void TrackFrame(benchmark::State& state) {
    // The track reads the run's services (remote values, the save), as in the game.
    GameServices::MakeRunServices();
    World world;
    auto& camera = world.CreateObject("Camera").AddComponent<Camera>();
    camera.orthographicSize = 700;
    camera.aspectOverride = 16.f / 9.f;
    GameObject& deciderObject = world.CreateObject("EnvironmentDecider");
    // The object stays inactive until envOverride is set, so the component is switched on with its
    // environment already chosen.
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
    // Long enough that the ride does not reach the end: at 20 units a frame, 100,000,000 units
    // take 5,000,000 frames.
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
    // The counter is static, so it is cleared here to drop whatever was counted before the
    // measured frames.
    CountingAllocator::count = 0;
    for (auto _ : state) {
        x += 20;
        bike.GetTransform().SetPosition({x, 0, 0});
        camera.GetTransform().SetPosition({x, 400, -10});
        // Counting is on for the step alone, which keeps the benchmark's own work out of the
        // figure.
        CountingAllocator::isCounting = true;
        world.Step(1.f / 60.f);
        CountingAllocator::isCounting = false;
        ++frames;
    }
    state.counters["allocsPerFrame"] = static_cast<double>(CountingAllocator::count) / static_cast<double>(frames);
}
BENCHMARK(TrackFrame);

BENCHMARK_MAIN();
