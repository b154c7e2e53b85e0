// Builds every sound of the game from code into one folder. Usage: soundgen OUTPUT_FOLDER
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Effects.hpp"
#include "Mastering.hpp"
#include "Music.hpp"
#include "SoundRoles.hpp"

namespace {

// One output file and the function that synthesises it. The threads in main read the finished list
// at the same time, so it must not change once they have started.
struct Job {
    // The name is joined to the output folder for writing and is also the key FindSoundFile looks
    // the role up by. A new entry without a match there is never written and makes the run fail.
    std::string fileName;
    // Runs on a worker thread while other makers run beside it, so it must not write to state that
    // another maker uses.
    std::function<Signal()> make;
};

// Makers take no arguments, so an effect with a variant or a flag is wrapped in a lambda that
// fixes it.
std::vector<Job> Jobs() {
    // Longest first, so the pieces of music start at once and the short effects fill the gaps.
    return {
        {"music_menu.ogg", Music::Menu},
        {"music_race.ogg", Music::Race},
        {"music_prerace.ogg", Music::Prerace},
        {"crowd_cheer_big.wav", [] { return Effects::CrowdCheer(true); }},
        {"crowd_cheer_small.wav", [] { return Effects::CrowdCheer(false); }},
        {"spinning_wheel.wav", Effects::SpinningWheel},
        {"engine_idle.wav", Effects::EngineIdle},
        {"engine_high.wav", Effects::EngineHigh},
        {"engine_air.wav", Effects::EngineAir},
        {"engine_start.wav", Effects::EngineStart},
        {"engine_stop.wav", Effects::EngineStop},
        {"crash.wav", [] { return Effects::Crash(0); }},
        {"crash_2.wav", [] { return Effects::Crash(1); }},
        {"crash_3.wav", [] { return Effects::Crash(2); }},
        {"countdown.wav", Effects::CountDown},
        {"coin_pickup_1.wav", [] { return Effects::CoinPickup(0); }},
        {"coin_pickup_2.wav", [] { return Effects::CoinPickup(1); }},
        {"coin_pickup_3.wav", [] { return Effects::CoinPickup(2); }},
        {"coin_eject.wav", Effects::CoinEject},
        {"coin_countup.wav", Effects::CoinCountUp},
        {"coin_explosion.wav", Effects::CoinExplosion},
        {"loot_coins.wav", Effects::LootCoins},
        {"landing_1.wav", [] { return Effects::Landing(0); }},
        {"landing_2.wav", [] { return Effects::Landing(1); }},
        {"menu_click.wav", Effects::MenuClick},
        {"menu_upgrade.wav", Effects::MenuUpgrade},
        {"menu_upgrade_cc.wav", Effects::MenuUpgradeCC},
        {"speed_boost.wav", Effects::SpeedBoost},
        {"winner_list_appear.wav", Effects::WinnerListAppear},
        {"ui_stamp.wav", Effects::UiStamp},
        {"ui_whoosh_in.wav", [] { return Effects::UiWhoosh(true); }},
        {"ui_whoosh_out.wav", [] { return Effects::UiWhoosh(false); }},
        {"ui_shoutout.wav", Effects::UiShoutout},
        {"unlock_level.wav", Effects::UnlockLevel},
        {"shimmer.wav", Effects::Shimmer},
    };
}

// Returns the exit code for main to pass on: 2 for a wrong call, while 1 means a folder or a sound
// failed.
int Usage() {
    std::fprintf(stderr,
                 "usage: soundgen OUTPUT_FOLDER\n"
                 "Synthesises every sound of the game into OUTPUT_FOLDER (made if missing).\n"
                 "It takes no options; a folder whose name starts with '-' can be given as ./-name.\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // An option such as --help would otherwise be taken for the folder and filled with sounds.
    if (argc != 2 || argv[1][0] == '-' || argv[1][0] == '\0') return Usage();
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // This overload reports through `error` instead of throwing, and a folder that already exists
    // is not an error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "soundgen: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    const std::vector<Job> jobs = Jobs();
    // This counter is the whole work queue: next++ gives each index to exactly one thread. Each
    // thread stops on its first index past the end, so 35 jobs on 8 threads leave it at 43.
    std::atomic<size_t> next = 0;
    std::atomic<bool> isFailed = false;
    // hardware_concurrency() may return 0 when the count is unknown, which becomes 1 thread; 16
    // cores are capped at 8.
    const unsigned threadCount = std::max(1u, std::min(std::thread::hardware_concurrency(), 8u));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < threadCount; ++t) {
        threads.emplace_back([&] {
            for (size_t index = next++; index < jobs.size(); index = next++) {
                Signal signal = jobs[index].make();
                const SoundFile* file = FindSoundFile(jobs[index].fileName);
                // Without a role there is no target level to master to, so this sound is skipped
                // and the thread goes on with the next.
                if (!file) {
                    std::fprintf(stderr, "soundgen: %s has no role\n", jobs[index].fileName.c_str());
                    isFailed = true;
                    continue;
                }
                Master(signal, LevelOf(file->role));
                // A failed write is only noted, so the remaining sounds are still made and the
                // exit code tells at the end.
                if (!signal.Write(folder / jobs[index].fileName)) isFailed = true;
            }
        });
    }
    // The threads hold references to locals of main, and isFailed is final only once all of them
    // have ended.
    for (std::thread& thread : threads) thread.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("soundgen: %zu sounds in %.2f s\n", jobs.size(), seconds);
    return isFailed ? 1 : 0;
}
