// The sound manager's per-frame work for the engine sound (target: well under 20 µs a frame).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/SoundManager.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "scenes/GameServices.hpp"

namespace {

std::shared_ptr<AudioClip> Loop(float hz) {
    std::vector<int16_t> samples(44100);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(std::lround(16000 * std::sin(6.2831853 * hz * static_cast<double>(i) / 44100)));
    }
    return AudioClip::FromSamples("loop", std::move(samples), 1, 44100);
}

// A frame of riding: throttle and ground change every so often, as a player's jumps do.
void BM_OnBikeDrive(benchmark::State& state) {
    // The sound manager reads the run's services (the save's settings), as in the game.
    GameServices::MakeRunServices();
    AudioDevice::OpenLoopback();
    {
        World world;
        SoundManager& manager = world.CreateObject("SoundManager").AddComponent<SoundManager>(SoundManager::Records::Authored);
        for (auto* layer : {&manager.bikeDriveIdleSound, &manager.bikeDriveHighSound, &manager.bikeDriveAirSound}) {
            layer->clips = {Loop(200)};
            layer->loop = true;
        }
        world.Step(1.f / 60.f);
        uint64_t frame = 0;
        for (auto _ : state) {
            const bool isGrounded = (frame / 90) % 2 == 0;
            const bool inputDown = (frame / 40) % 3 != 0;
            manager.OnBikeDrive(0.3f + 0.2f * static_cast<float>(frame % 100) / 100.f, isGrounded, inputDown, false);
            ++frame;
        }
    }
    AudioDevice::Close();
}
BENCHMARK(BM_OnBikeDrive);

}  // namespace

BENCHMARK_MAIN();
