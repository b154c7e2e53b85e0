#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "race/BikePhysics.hpp"
#include "tests/support/BotRace.hpp"
#include "tests/support/TestBikes.hpp"
#include "tests/support/TestTrack.hpp"

namespace {

// One physics step of five bikes at full speed on flat ground: the collider sync of the step,
// then each bike's ground probe, rotation and movement.
void BM_PhysicsStepFiveBikes(benchmark::State& state) {
    World world;
    TestTrack track(world);
    track.Flat(100);
    const BikeTuning tuning = AuthoredTuning();
    std::vector<BikePhysics*> bikes;
    for (int lane = 1; lane <= 5; ++lane) {
        auto& physics = *MakeBike(world, lane, 0, tuning).GetComponent<BikePhysics>();
        physics.SetMoveSpeed(tuning.maxSpeed);
        bikes.push_back(&physics);
    }
    world.Step(BotRace::FRAME_SECONDS);
    for (auto _ : state) {
        Physics::SyncTransforms();
        for (BikePhysics* physics : bikes) {
            physics->Drive(true);
            physics->FixedUpdate();
            // Back to the start before the flat runs out, at no cost worth measuring.
            Transform& transform = physics->GetTransform();
            if (transform.localPosition.x > 20000) transform.localPosition.x -= 20000;
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PhysicsStepFiveBikes)->Unit(benchmark::kMicrosecond);

// A headless minute of five bots over the course of flats and ramps (laying it is not timed).
void BM_HeadlessBotRaceMinute(benchmark::State& state) {
    const BikeTuning tuning = AuthoredTuning();
    int seed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto race = std::make_unique<BotRace>(++seed, tuning);
        state.ResumeTiming();
        race->Run(60);
        state.PauseTiming();
        race.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HeadlessBotRaceMinute)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
