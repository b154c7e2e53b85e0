#include "engine/audio/VoiceMixer.hpp"

#include <array>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr int RATE = 1000;
constexpr float FULL = 16384.f / 32768.f;

std::vector<float> Mix(VoiceMixer& mixer, size_t frames) {
    std::vector<float> stereo(frames * 2, 0.f);
    mixer.Mix(stereo);
    return stereo;
}

TEST(VoiceMixerTest, ResamplesByPitchBetweenNeighboursAndPansMonoToTheCentre) {
    // Half a cycle of a triangle, then its negative half, mono at the output rate.
    const std::array<int16_t, 4> mono{0, 16384, 0, -16384};
    struct Case {
        const char* name;
        float pitch;
        std::vector<float> expected;
    };
    const float centre = VoiceMixer::MONO_PAN_GAIN * FULL;
    const Case cases[] = {
        {"as recorded", 1.f, {0, centre, 0, -centre, 0, 0}},
        // Every second frame falls half way between two samples; the last one has no neighbour after it.
        {"half speed", 0.5f, {0, centre / 2, centre, centre / 2, 0, -centre / 2, -centre, -centre}},
        {"double speed", 2.f, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        VoiceMixer mixer(RATE, 2);
        const VoiceMixer::VoiceId voice = mixer.Acquire();
        mixer.SetBuffer(voice, {mono.data(), mono.size(), 1, RATE});
        mixer.SetPitch(voice, c.pitch);
        mixer.Play(voice);
        const std::vector<float> heard = Mix(mixer, c.expected.size());
        for (size_t f = 0; f < c.expected.size(); ++f) {
            EXPECT_NEAR(heard[f * 2], c.expected[f], 1e-5f) << c.name << ", left frame " << f;
            EXPECT_NEAR(heard[f * 2 + 1], c.expected[f], 1e-5f) << c.name << ", right frame " << f;
        }
        EXPECT_EQ(mixer.State(voice), VoiceMixer::VoiceState::Stopped) << c.name << " is over after the buffer";
    }

    // A stereo buffer keeps its sides at full level, and a clip at half the output rate plays at its own speed.
    const std::array<int16_t, 4> stereo{16384, -16384, 8192, 0};
    VoiceMixer mixer(RATE, 2);
    const VoiceMixer::VoiceId voice = mixer.Acquire();
    mixer.SetBuffer(voice, {stereo.data(), 2, 2, RATE / 2});
    mixer.Play(voice);
    const std::vector<float> heard = Mix(mixer, 3);
    const std::vector<float> expected{FULL, -FULL, 0.75f * FULL, -0.5f * FULL, 0.5f * FULL, 0};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(heard[i], expected[i], 1e-5f) << "sample " << i;
}

TEST(VoiceMixerTest, AQueuePlaysItsPiecesBackToBackAndCountsOnlyALateFeedAsAnUnderrun) {
    const std::array<int16_t, 3> first{1000, 2000, 3000};
    const std::array<int16_t, 2> second{4000, 5000};
    VoiceMixer mixer(RATE, 1);
    const VoiceMixer::VoiceId voice = mixer.Acquire();
    ASSERT_NE(voice, 0u);
    EXPECT_EQ(mixer.Acquire(), 0u) << "one voice only";
    mixer.Queue(voice, {first.data(), first.size(), 1, RATE});
    mixer.Queue(voice, {second.data(), second.size(), 1, RATE});
    mixer.Play(voice);
    const std::vector<float> heard = Mix(mixer, 4);
    for (size_t f = 0; f < 4; ++f) {
        EXPECT_NEAR(heard[f * 2], 1000.f * static_cast<float>(f + 1) / 32768 * VoiceMixer::MONO_PAN_GAIN, 1e-6f);
    }
    EXPECT_EQ(mixer.UnqueuePlayed(voice), 1u) << "the first piece is done";
    EXPECT_DOUBLE_EQ(mixer.OffsetFrames(voice), 1.0) << "one frame into what is left";

    // Running out with more to come is an underrun; with the end queued it is the end.
    Mix(mixer, 4);
    EXPECT_EQ(mixer.State(voice), VoiceMixer::VoiceState::Stopped);
    EXPECT_EQ(mixer.Underruns(), 1u);
    EXPECT_EQ(mixer.UnqueuePlayed(voice), 1u);
    mixer.Queue(voice, {second.data(), second.size(), 1, RATE});
    mixer.MarkQueueEnd(voice);
    mixer.Play(voice);
    Mix(mixer, 4);
    EXPECT_EQ(mixer.State(voice), VoiceMixer::VoiceState::Stopped);
    EXPECT_EQ(mixer.Underruns(), 1u);
}

}  // namespace
