#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Loudness.hpp"
#include "audio/SoundManager.hpp"
#include "career/SaveSystem.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioMixerGroup.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/DataFolder.hpp"
#include "support/TempFolder.hpp"

namespace {

constexpr int RATE = 44100;
constexpr int FRAME_SAMPLES = RATE / 60;
constexpr double RACE_SECONDS = 11;
// A folder to write the render into as WAV files, when set.
constexpr const char* WAV_FOLDER_VARIABLE = "FLIPWHEEL_MIX_WAV_DIR";

// The player's moments, as the race raises them, in seconds from the start.
struct Moment {
    const char* name;
    double atSeconds;
    void (SoundManager::*cue)();
};
const std::vector<Moment> MOMENTS = {
    {"coin", 5, &SoundManager::OnCoinPickup},
    {"landing", 7, &SoundManager::OnLanding},
    {"crash", 9, &SoundManager::OnCrash},
};

// A race with the game's own sounds, recorded from the loopback device with only one mixer
// group left up: the same race three times gives the music, the engine and the effects apart,
// sample for sample, since nothing in it is left to chance between the runs.
std::vector<float> RecordStem(const char* group) {
    AudioDevice::OpenLoopback(RATE);
    auto world = std::make_unique<World>();
    SoundManager& manager = world->CreateObject("SoundManager").AddComponent<SoundManager>();
    world->Step(1.f / 60);
    for (const char* name : {"Music", "Engine", "Effects", "Interface"}) {
        manager.mixer->FindGroup(name)->SetVolume(std::string(name) == group ? 1.f : 0.f);
    }
    manager.OnGameMusic();
    manager.OnBikeStart();
    std::vector<float> recorded;
    std::vector<float> frame(FRAME_SAMPLES * 2);
    bool isCrashed = false;
    for (int f = 0; f < static_cast<int>(RACE_SECONDS * 60); ++f) {
        for (const Moment& moment : MOMENTS) {
            if (f == static_cast<int>(moment.atSeconds * 60)) {
                (manager.*moment.cue)();
                isCrashed = isCrashed || moment.cue == &SoundManager::OnCrash;
            }
        }
        // Full throttle on the ground near top speed (the bike's speed over its top, times 0.5).
        manager.OnBikeDrive(0.45f, true, true, isCrashed);
        world->Step(1.f / 60);
        AudioDevice::Render(frame);
        recorded.insert(recorded.end(), frame.begin(), frame.end());
    }
    world.reset();
    AudioDevice::Close();
    return recorded;
}

std::vector<float> Slice(const std::vector<float>& stereo, double fromSeconds, double seconds) {
    const auto from = static_cast<size_t>(fromSeconds * RATE) * 2;
    const auto to = std::min(stereo.size(), from + static_cast<size_t>(seconds * RATE) * 2);
    return {stereo.begin() + static_cast<long>(from), stereo.begin() + static_cast<long>(to)};
}

std::vector<float> Sum(const std::vector<float>& a, const std::vector<float>& b) {
    std::vector<float> out(a);
    for (size_t i = 0; i < out.size() && i < b.size(); ++i) out[i] += b[i];
    return out;
}

// 16-bit stereo PCM at the device's rate, for listening to the mix; false when it cannot be written.
bool WriteWav(const std::filesystem::path& path, const std::vector<float>& stereo) {
    std::ofstream out(path, std::ios::binary);
    const auto put = [&out](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    const auto dataBytes = static_cast<uint32_t>(stereo.size() * 2);
    out.write("RIFF", 4);
    put(36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2);
    put(2, 2);
    put(RATE, 4);
    put(RATE * 4, 4);
    put(4, 2);
    put(16, 2);
    out.write("data", 4);
    put(dataBytes, 4);
    for (const float sample : stereo) {
        const auto value = static_cast<int16_t>(std::lround(std::clamp(sample, -1.f, 1.f) * 32767));
        put(static_cast<uint16_t>(value), 2);
    }
    return static_cast<bool>(out);
}

double Momentary(const std::vector<float>& stereo, double atSeconds) {
    return Loudness::Measure(Slice(stereo, atSeconds, 0.6), 2, RATE).momentaryMax;
}

class RaceMixTest : public ::testing::Test {
protected:
    TempFolder dataFolder;
    void SetUp() override {
        DataFolder::SetOverride(dataFolder.Path());
        SaveSystem::ResetForTests();
    }
    void TearDown() override {
        SaveSystem::ResetForTests();
        DataFolder::ClearOverride();
    }
};

TEST_F(RaceMixTest, MusicEngineCrashLandingAndCoinAreHeardOverEachOther) {
    const std::vector<float> music = RecordStem("Music");
    const std::vector<float> engine = RecordStem("Engine");
    const std::vector<float> effects = RecordStem("Effects");
    const std::vector<float> bed = Sum(music, engine);
    // Asked for, the render is kept to be listened to: each stem and the whole mix.
    if (const char* folder = std::getenv(WAV_FOLDER_VARIABLE); folder && *folder) {
        const std::filesystem::path into(folder);
        std::filesystem::create_directories(into);
        const std::vector<float> mix = Sum(bed, effects);
        for (const auto& [name, stem] : {std::pair{"music", &music}, std::pair{"engine", &engine},
                                         std::pair{"effects", &effects}, std::pair{"mix", &mix}}) {
            const std::filesystem::path file = into / (std::string("race_") + name + ".wav");
            EXPECT_TRUE(WriteWav(file, *stem)) << "could not write " << file;
            std::printf("  wrote %s\n", file.string().c_str());
        }
    }

    // Before the first moment: the engine under the music, both there to hear.
    const double musicLevel = Loudness::Measure(Slice(music, 2, 2.8), 2, RATE).integrated;
    const double engineLevel = Loudness::Measure(Slice(engine, 2, 2.8), 2, RATE).integrated;
    std::printf("rendered race mix (LUFS)\n  music %.1f, engine at full throttle %.1f: engine %+.1f LU against the music\n",
                musicLevel, engineLevel, engineLevel - musicLevel);
    EXPECT_GT(musicLevel, -24) << "the race music plays";
    EXPECT_LT(engineLevel - musicLevel, -1) << "the engine sits under the music";
    EXPECT_GT(engineLevel - musicLevel, -9) << "and is not lost under it";

    // Each moment over what plays with it, in its loudest 400 ms.
    for (const Moment& moment : MOMENTS) {
        const double event = Momentary(effects, moment.atSeconds);
        const double overMusic = event - Momentary(music, moment.atSeconds);
        const double overBed = event - Momentary(bed, moment.atSeconds);
        std::printf("  %-8s %.1f: %+.1f LU over the music, %+.1f LU over music and engine\n", moment.name, event, overMusic,
                    overBed);
        EXPECT_GT(overBed, 4) << moment.name << " cuts through music and engine";
        EXPECT_LT(overMusic, 12) << moment.name << " does not blot out the music";
    }
}

}  // namespace
