// The private memory (Pss_Anon) the sound output costs the process: the device the game opens for
// the speakers (here on the system's dummy output, so no sound server is needed), the loopback
// device the tests listen to and the silent one. Counter "private MB": what opening the device added.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/audio/AudioDevice.hpp"

namespace {

double PrivateMegabytes() {
    std::ifstream rollup("/proc/self/smaps_rollup");
    std::string key;
    double kilobytes = 0;
    while (rollup >> key) {
        if (key == "Pss_Anon:") {
            rollup >> kilobytes;
            break;
        }
    }
    return kilobytes / 1024;
}

void Measure(benchmark::State& state, void (*open)()) {
    double added = 0;
    for (auto _ : state) {
        AudioDevice::Close();
        const double before = PrivateMegabytes();
        open();
        added = PrivateMegabytes() - before;
        AudioDevice::Close();
    }
    state.counters["private MB"] = added;
}

void BM_SpeakerDevice(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Measure(state, [] { static_cast<void>(AudioDevice::EnsureOpen()); });
}

void BM_LoopbackDevice(benchmark::State& state) {
    Measure(state, [] { AudioDevice::OpenLoopback(); });
}

void BM_SilentDevice(benchmark::State& state) {
    Measure(state, [] { AudioDevice::OpenSilent(); });
}

}  // namespace

BENCHMARK(BM_SpeakerDevice)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoopbackDevice)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SilentDevice)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
