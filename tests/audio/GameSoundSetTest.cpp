#include "audio/GameSoundSet.hpp"

#include <gtest/gtest.h>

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
        for (size_t i = 1; i < samples.size(); ++i) largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
        const int seam = std::abs(samples.front() - samples.back());
        EXPECT_LE(seam, largestStep / 2) << file << ": seam " << seam << ", largest step inside " << largestStep;
    }
}

class RecordingVibration : public Vibration {
public:
    bool hasVibrator = true;
    std::vector<int> durations;
    bool HasVibrator() override { return hasVibrator; }
    void Vibrate(int durationMs) override { durations.push_back(durationMs); }
};

TEST(VibratorTest, ThreeStrengthsByLengthAndNothingWithoutAVibrator) {
    RecordingVibration recording;
    Vibration::Install(&recording);
    Vibrator::VibrateLight();
    Vibrator::VibrateMedium();
    Vibrator::VibrateHeavy();
    EXPECT_EQ(recording.durations, (std::vector<int>{100, 200, 500}));
    recording.hasVibrator = false;
    Vibrator::VibrateHeavy();
    EXPECT_EQ(recording.durations.size(), 3u);
    Vibration::Install(nullptr);
    EXPECT_NE(&Vibration::Current(), &recording);
    EXPECT_FALSE(Vibration::Current().HasVibrator()) << "no gamepad in a test run";
}

}  // namespace
