#include "audio/GameSoundSet.hpp"

#include <cmath>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "Loudness.hpp"
#include "SoundRoles.hpp"

#include "audio/SoundManager.hpp"
#include "audio/Vibrator.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixerSnapshot.hpp"
#include "engine/audio/SoundFolder.hpp"
#include "engine/platform/Vibration.hpp"
#include "support/WorldFixture.hpp"

namespace {

using GameSoundSetTest = WorldTest;

TEST_F(GameSoundSetTest, EveryRecordHasItsOwnGeneratedSound) {
    SoundManager& m = world->CreateObject("SoundManager").AddComponent<SoundManager>();
    const std::pair<const char*, const SoundManager::Sound*> records[] = {
        {"soundtrack", &m.soundtrack}, {"menuSoundtrack", &m.menuSoundtrack}, {"preraceMusic", &m.preraceMusic},
        {"coinPickup", &m.coinPickup}, {"coinEject", &m.coinEject}, {"coinCountup", &m.coinCountup},
        {"coinExplosion", &m.coinExplosion}, {"crashSound", &m.crashSound}, {"bikeDriveIdleSound", &m.bikeDriveIdleSound},
        {"bikeDriveHighSound", &m.bikeDriveHighSound}, {"bikeDriveAirSound", &m.bikeDriveAirSound},
        {"bikeDriveStartSound", &m.bikeDriveStartSound}, {"bikeDriveStopSound", &m.bikeDriveStopSound},
        {"countDownSound", &m.countDownSound}, {"landingSound", &m.landingSound}, {"menuClick", &m.menuClick},
        {"menuUpgrade", &m.menuUpgrade}, {"menuUpgradeCC", &m.menuUpgradeCC}, {"speedBoost", &m.speedBoost},
        {"winnerListPlayerAppear", &m.winnerListPlayerAppear}, {"spinningWheel", &m.spinningWheel},
        {"uiStamp", &m.uiStamp}, {"uiWhooshIn", &m.uiWhooshIn}, {"uiWhooshOut", &m.uiWhooshOut},
        {"uiShoutout", &m.uiShoutout}, {"crowdCheerBig", &m.crowdCheerBig}, {"crowdCheerSmall", &m.crowdCheerSmall},
        {"lootCoins", &m.lootCoins}, {"unlockLevel", &m.unlockLevel}, {"shimmer", &m.shimmer},
    };
    std::vector<const AudioClip*> seen;
    for (const auto& [name, record] : records) {
        ASSERT_FALSE(record->clips.empty()) << name;
        EXPECT_NE(record->mixerGroup, nullptr) << name;
        EXPECT_EQ(std::find(seen.begin(), seen.end(), record->clips[0].get()), seen.end()) << name << " shares a sound";
        seen.push_back(record->clips[0].get());
        EXPECT_LE(record->lowPitchRange, record->highPitchRange) << name;
    }
    for (const auto* looped : {&m.soundtrack, &m.menuSoundtrack, &m.preraceMusic, &m.bikeDriveIdleSound,
                               &m.bikeDriveHighSound, &m.bikeDriveAirSound}) {
        EXPECT_TRUE(looped->loop);
    }
    // The effects of a single clip vary in level too, never over the file's level and by at most 1.5 dB.
    for (const auto* oneClip : {&m.crashSound, &m.coinEject, &m.speedBoost, &m.bikeDriveStartSound, &m.bikeDriveStopSound}) {
        EXPECT_TRUE(oneClip->randomizeVolume);
        EXPECT_FLOAT_EQ(oneClip->highVolumeScale, 1.f);
        EXPECT_GE(oneClip->lowVolumeScale, 0.84f);
        EXPECT_LT(oneClip->lowVolumeScale, 1.f);
    }
    ASSERT_NE(m.MainMixerSnapshot, nullptr);
    ASSERT_NE(m.WinnerListMixerSnapshot, nullptr);
}

TEST(GameSoundSetLoops, EngineLayersJoinWithoutAClick) {
    // The last sample must lead into the first as smoothly as any two neighbours inside the loop.
    for (const char* file : {"engine_idle.wav", "engine_high.wav", "engine_air.wav"}) {
        const auto clip = AudioClip::Load(SoundFolder::File(file));
        ASSERT_NE(clip, nullptr) << file;
        const auto samples = clip->Samples();
        int largestStep = 0;
        // Neighbouring values are neighbours in time only in a mono file. The 16-bit samples are
        // promoted to int before the subtraction, so even a full swing of 65535 does not overflow.
        for (size_t i = 1; i < samples.size(); ++i) largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
        const int seam = std::abs(samples.front() - samples.back());
        // The seam may be at most half the largest step inside: if that step is 2000, a jump of
        // 1000 from last sample to first passes and 1001 fails.
        EXPECT_LE(seam, largestStep / 2) << file << ": seam " << seam << ", largest step inside " << largestStep;
    }
}

// How loud a record plays in the game's main mix: its file's loudness by its role's measure,
// plus its volume.
double PlayedLevel(const SoundManager::Sound& record) {
    // The record must have at least one clip, and only the first is measured.
    const AudioClip& clip = *record.clips.front();
    const auto& files = SoundFiles();
    // The list holds file names with their extension while a clip's name has none, so the stems
    // are compared.
    const auto file = std::find_if(files.begin(), files.end(), [&](const SoundFile& f) {
        return std::filesystem::path(f.fileName).stem() == clip.Name();
    });
    // A clip that is not in the list has no role, so there is no measure to choose for it.
    if (file == files.end()) return Loudness::SILENCE;
    std::vector<float> samples;
    for (int16_t s : clip.Samples()) samples.push_back(static_cast<float>(s) / 32768.f);
    const Loudness::Levels levels = Loudness::Measure(samples, clip.Channels(), clip.SampleRate());
    // The role decides whether the sound is judged over its whole length or by its loudest moment;
    // a short hit would be underrated by an average.
    const double level = LevelOf(file->role).isIntegrated ? levels.integrated : levels.momentaryMax;
    // A volume of 1 adds nothing, and 0.5 lowers the level by about 6 dB.
    return level + 20 * std::log10(record.volume);
}

TEST_F(GameSoundSetTest, TheRaceMomentsPlayOverTheRaceMusicAndTheInterfaceUnderIt) {
    SoundManager& m = world->CreateObject("SoundManager").AddComponent<SoundManager>();
    // All limits are relative to this level. If the music plays at -20, a crash must come out
    // above -15 and a menu click below -21.
    const double music = PlayedLevel(m.soundtrack);
    for (const auto& [name, record] : {std::pair{"crash", &m.crashSound}, std::pair{"landing", &m.landingSound},
                                       std::pair{"coin", &m.coinPickup}}) {
        EXPECT_GT(PlayedLevel(*record) - music, 5) << name << " over the race music, LU";
    }
    const std::pair<const char*, const SoundManager::Sound*> interface[] = {
        {"countDownSound", &m.countDownSound}, {"uiShoutout", &m.uiShoutout}, {"menuClick", &m.menuClick},
        {"coinCountup", &m.coinCountup}, {"winnerListPlayerAppear", &m.winnerListPlayerAppear},
        {"uiWhooshIn", &m.uiWhooshIn}, {"uiStamp", &m.uiStamp}, {"lootCoins", &m.lootCoins},
    };
    for (const auto& [name, record] : interface) {
        EXPECT_LT(PlayedLevel(*record) - music, -1) << name << " against the race music, LU";
    }
}

// A generated file as floats in -1..1, interleaved as it is stored.
std::vector<float> Decoded(const char* file) {
    const auto clip = AudioClip::Load(SoundFolder::File(file));
    std::vector<float> out;
    // A file that cannot be loaded gives an empty vector, which callers have to check before they
    // measure.
    if (!clip) return out;
    for (int16_t s : clip->Samples()) out.push_back(static_cast<float>(s) / 32768.f);
    return out;
}

// Onsets of clicks: a 2 ms frame whose peak jumps well over the frames just before it.
std::vector<double> Onsets(const std::vector<float>& mono) {
    // At 44100 samples a second, 88 samples last just under 2 ms.
    constexpr size_t FRAME = 88;
    std::vector<float> peaks;
    for (size_t start = 0; start < mono.size(); start += FRAME) {
        float peak = 0;
        for (size_t i = start; i < std::min(mono.size(), start + FRAME); ++i) peak = std::max(peak, std::fabs(mono[i]));
        peaks.push_back(peak);
    }
    const float loudest = *std::max_element(peaks.begin(), peaks.end());
    std::vector<double> onsets;
    // Starts at the fourth frame, since each one is compared with the three before it.
    for (size_t k = 3; k < peaks.size(); ++k) {
        // Taking the quietest of the three still catches a click whose attack is spread over two
        // frames.
        const float before = std::min({peaks[k - 1], peaks[k - 2], peaks[k - 3]});
        const double at = static_cast<double>(k * FRAME) / 44100;
        // A frame counts only if it is not faint against the whole file, stands out from what came
        // before, and lies over 15 ms after the last onset, so one click is not counted twice.
        // With a loudest peak of 0.8 and a quiet frame of 0.1 before it, a peak must exceed both
        // 0.04 and 0.25.
        if (peaks[k] > 0.05f * loudest && peaks[k] > 2.5f * before && (onsets.empty() || at - onsets.back() > 0.015)) {
            onsets.push_back(at);
        }
    }
    return onsets;
}

TEST(GameSoundSetPicture, TheWheelTicksSlowDownOverTheWholeSpinAndStopAsItStops) {
    // The loot wheel turns for 5.5 s; its ticks must follow it to rest, not fall silent early.
    const std::vector<double> ticks = Onsets(Decoded("spinning_wheel.wav"));
    // Forty ticks leave at least 39 gaps, enough for four full runs of eight in the check below.
    ASSERT_GE(ticks.size(), 40u);
    EXPECT_NEAR(ticks.back(), 5.5, 0.15) << "the last tick falls as the wheel stops";
    std::vector<double> gaps;
    for (size_t i = 1; i < ticks.size(); ++i) gaps.push_back(ticks[i] - ticks[i - 1]);
    EXPECT_LT(*std::max_element(gaps.begin(), gaps.end()), 0.5) << "no stretch of silence while it turns";
    // Averaged over runs of eight, each run of gaps is longer than the one before: it slows down.
    double previous = 0;
    // Gaps left over after the last full run are not averaged. The runs do not overlap, and
    // averaging hides small irregularities between single ticks.
    for (size_t start = 0; start + 8 <= gaps.size(); start += 8) {
        double mean = 0;
        for (size_t i = start; i < start + 8; ++i) mean += gaps[i] / 8;
        EXPECT_GT(mean, previous) << "ticks " << start << " to " << start + 8;
        previous = mean;
    }
}

TEST(GameSoundSetPicture, TheThreeCoinPickupsAreClearlyDifferentSounds) {
    const std::vector<std::vector<float>> coins = {Decoded("coin_pickup_1.wav"), Decoded("coin_pickup_2.wav"),
                                                   Decoded("coin_pickup_3.wav")};
    // The best match of two pick-ups, shifted against each other by up to 10 ms.
    auto similarity = [](const std::vector<float>& a, const std::vector<float>& b) {
        // The energies are summed once here, as they do not depend on the shift.
        double energyA = 0, energyB = 0;
        for (float x : a) energyA += double{x} * x;
        for (float x : b) energyB += double{x} * x;
        double best = 0;
        // At 44100 samples a second, 441 samples are 10 ms.
        for (long lag = -441; lag <= 441; lag += 2) {
            double sum = 0;
            for (size_t i = 0; i < a.size(); ++i) {
                const long j = static_cast<long>(i) + lag;
                // Where the shifted sounds do not overlap, the missing one counts as silence.
                if (j >= 0 && j < static_cast<long>(b.size())) sum += double{a[i]} * b[static_cast<size_t>(j)];
            }
            // The absolute value makes an upside-down copy count as a match, since it sounds the
            // same.
            best = std::max(best, std::fabs(sum));
        }
        // Dividing by both energies removes the volume, so a louder copy of the same sound does
        // not pass as a different one. The result lies between 0 and 1.
        return best / std::sqrt(energyA * energyB);
    };
    for (size_t i = 0; i < coins.size(); ++i) {
        ASSERT_FALSE(coins[i].empty());
        // Starting at i + 1 compares each pair once and never a sound with itself.
        for (size_t j = i + 1; j < coins.size(); ++j) {
            EXPECT_LT(similarity(coins[i], coins[j]), 0.4) << "coin_pickup_" << i + 1 << " and coin_pickup_" << j + 1;
        }
    }
}

TEST(GameSoundSetPicture, TheHighEngineLayerHasTheRaspOfAMotorUnderLoad) {
    // Under load the exhaust breaks up: bright noise struck by each firing, which the band above
    // 1.5 kHz carries.
    const std::vector<float> loop = Decoded("engine_high.wav");
    ASSERT_FALSE(loop.empty());
    const std::vector<float> bright = Loudness::HighPass(loop, 1, 44100, 1500);
    double total = 0, high = 0;
    // Relies on the filter returning one sample for each sample it is given.
    for (size_t i = 0; i < loop.size(); ++i) {
        total += double{loop[i]} * loop[i];
        high += double{bright[i]} * bright[i];
    }
    // A steady hum keeps about 1 % there.
    EXPECT_GT(high / total, 0.04) << "share of the energy above 1.5 kHz";
}

TEST(GameSoundSetPicture, ThePreraceMusicHoldsItsLevelSoItCanLoopWhileTheCountdownWaits) {
    // Held on the countdown, the piece goes round and round: a build that drops back at the seam
    // is heard every time. Each two-second bar sits within a few LU of the others, and the
    // last bar leads into the first at the same level.
    // Brightness (the loudness above 1 kHz against the whole) shows a build as well as level does.
    const std::vector<float> piece = Decoded("music_prerace.ogg");
    // Two seconds at 44100 frames of two interleaved channels, which makes 176400 values. Cutting
    // at multiples of this keeps left and right in step.
    constexpr size_t BAR = 2 * 44100 * 2;
    ASSERT_GE(piece.size(), 4 * BAR);
    const std::vector<float> bright = Loudness::HighPass(piece, 2, 44100, 1000);
    std::vector<double> levels, brightness;
    // Only whole bars are measured; a shorter remainder at the end is left out.
    for (size_t start = 0; start + BAR <= piece.size(); start += BAR) {
        const auto from = static_cast<long>(start), to = static_cast<long>(start + BAR);
        const double level = Loudness::Measure({piece.begin() + from, piece.begin() + to}, 2, 44100).integrated;
        levels.push_back(level);
        // Taken relative to the bar's own level, so a bar that is merely louder does not count as
        // brighter. A bar at -20 whose upper part measures -26 gives -6.
        brightness.push_back(Loudness::Measure({bright.begin() + from, bright.begin() + to}, 2, 44100).integrated - level);
    }
    // The same limits hold for both measures. The seam gets the tighter one, 1.5 against 2.0,
    // because the last and first bars are heard directly after each other when the piece loops.
    for (const auto* measure : {&levels, &brightness}) {
        const auto [low, high] = std::minmax_element(measure->begin(), measure->end());
        EXPECT_LT(*high - *low, 2.0) << (measure == &levels ? "level" : "brightness") << " of the bars from " << *low << " to " << *high;
        EXPECT_LT(std::fabs(measure->back() - measure->front()), 1.5) << (measure == &levels ? "level" : "brightness") << " at the seam";
    }
}

// Takes the place of the platform's vibration and keeps the requested lengths in order, so the
// test needs no device.
class RecordingVibration : public Vibration {
public:
    bool hasVibrator = true;
    std::vector<int> durations;
    bool HasVibrator() override { return hasVibrator; }
    void Vibrate(int durationMs) override { durations.push_back(durationMs); }
};

TEST(VibratorTest, ThreeStrengthsByLengthAndNothingWithoutAVibrator) {
    RecordingVibration recording;
    // The pointer leads to a local of this test, so it has to be taken out again before the test
    // ends.
    Vibration::Install(&recording);
    Vibrator::VibrateLight();
    Vibrator::VibrateMedium();
    Vibrator::VibrateHeavy();
    EXPECT_EQ(recording.durations, (std::vector<int>{100, 200, 500}));
    recording.hasVibrator = false;
    Vibrator::VibrateHeavy();
    // Still three entries: without a vibrator the request must stop before it reaches Vibrate.
    EXPECT_EQ(recording.durations.size(), 3u);
    // Passing null removes the recording; the checks below show that another implementation has
    // taken its place.
    Vibration::Install(nullptr);
    EXPECT_NE(&Vibration::Current(), &recording);
    EXPECT_FALSE(Vibration::Current().HasVibrator()) << "no gamepad in a test run";
}

}  // namespace
