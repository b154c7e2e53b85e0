#include <benchmark/benchmark.h>

#include "career/LevelController.hpp"
#include "career/SaveSystem.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/DataFolder.hpp"
#include "raceflow/GameController.hpp"
#include "race/Replay.hpp"
#include "race/ReplayStore.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/GameServices.hpp"
#include "scenes/HeadlessRace.hpp"

#include <filesystem>

namespace {

// Keeps the player's real save out of the benchmark.
void UseScratchData() {
    static const bool isSet = [] {
        DataFolder::SetOverride(std::filesystem::temp_directory_path() / "flipwheel-bench-race");
        // Nobody listens: sources keep time on the silent device, as in a headless run.
        AudioDevice::OpenSilent();
        return true;
    }();
    (void)isSet;
}

// The whole "Game" scene with five bikes, the bot at the player's button, past the countdown so
// every bike rides.
void StartRace(World& world) {
    UseScratchData();
    Random::InitState(3);
    GameServices::Start(world);
    GameScene::Register();
    GameScene::SetAutoplay(true);
    world.LoadSceneAsync(GameScene::NAME);
    while (world.IsLoadingScene()) world.Step(0);
    for (int frame = 0; frame < 300; ++frame) world.Step(world.time.fixedDeltaTime);
}

}  // namespace

// One frame of the whole "Game" scene with five bikes racing, one physics step per frame: every
// race component, the track generator and the HUD's bookkeeping, without drawing.
static void BM_RaceFrameFiveBikes(benchmark::State& state) {
    World world;
    StartRace(world);
    for (auto _ : state) world.Step(world.time.fixedDeltaTime);
    world.Quit();
}
BENCHMARK(BM_RaceFrameFiveBikes)->Unit(benchmark::kMicrosecond)->Iterations(1500);

// What recording the race costs each physics step: the recorder's share of the step event, which
// notes the player's button. Compare with BM_RaceFrameFiveBikes, one step a frame.
static void BM_ReplayRecordingPerStep(benchmark::State& state) {
    World world;
    StartRace(world);
    auto* race = world.FindObjectOfType<GameController>();
    uint64_t step = race ? race->RaceSteps() : 0;
    for (auto _ : state) {
        if (race) race->onRaceStep(++step);
    }
    state.counters["steps"] = static_cast<double>(step);
    world.Quit();
}
BENCHMARK(BM_ReplayRecordingPerStep)->Unit(benchmark::kNanosecond)->Iterations(20000);

// Keeping a finished race's replay: written atomically among the last races, and as the best run.
static void BM_ReplayKeep(benchmark::State& state) {
    UseScratchData();
    Replay replay;
    replay.gameVersion = FLIPWHEEL_VERSION;
    replay.track = 1;
    replay.trackMinLength = 40000;
    replay.trackMaxLength = 52000;
    replay.racers.resize(5);
    replay.racers[0].isPlayer = true;
    for (int run = 0; run < 60; ++run) {
        for (int step = 0; step < 50; ++step) replay.button.Append(run % 2 == 1);
    }
    double time = 60;
    for (auto _ : state) {
        replay.results = {{1, "Player", time -= 0.01, true}};
        const ReplayStore::KeepResult kept = ReplayStore::Keep(replay);
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_ReplayKeep)->Unit(benchmark::kMicrosecond)->Iterations(50);

// A whole headless autoplay race, start to results.
static void BM_HeadlessAutoplayRace(benchmark::State& state) {
    UseScratchData();
    for (auto _ : state) {
        SaveSystem::ResetForTests();
        SaveSystem::Instance().ResetState();
        LevelController::ResetForTests();
        Random::InitState(7);
        World world;
        GameServices::Start(world);
        GameScene::Register();
        // As the real headless run: nothing is drawn, so the eye-only work is skipped.
        world.SetUnseen(true);
        const HeadlessRace::Outcome outcome = HeadlessRace::Play(world);
        state.counters["gameSeconds"] = static_cast<double>(outcome.frames) * HeadlessRace::FRAME_SECONDS;
        world.Quit();
    }
}
BENCHMARK(BM_HeadlessAutoplayRace)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
