#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/LoopbackAudio.hpp"
#include "support/TempFolder.hpp"
#include "support/WorldFixture.hpp"

namespace {

constexpr float HALF_SECONDS = 4;
constexpr float LOW_HZ = 300;
constexpr float HIGH_HZ = 600;

// A mono 16-bit WAV: a low tone for the first half, a high one for the second, so what is heard
// tells where in the file the stream is.
void WriteTwoToneWav(const std::filesystem::path& path) {
    const auto halfFrames = static_cast<size_t>(HALF_SECONDS * LoopbackAudio::RATE);
    std::vector<int16_t> samples(halfFrames * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double hz = i < halfFrames ? LOW_HZ : HIGH_HZ;
        const double phase = 2 * std::numbers::pi * hz * static_cast<double>(i) / LoopbackAudio::RATE;
        samples[i] = static_cast<int16_t>(std::lround(16383 * std::sin(phase)));
    }
    const auto dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(LoopbackAudio::RATE);
    u32(LoopbackAudio::RATE * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

class AudioStreamTest : public WorldTest {
protected:
    LoopbackAudio audio;
    TempFolder folder;
    AudioSource& source = world->CreateObject("Speaker").AddComponent<AudioSource>();

    void SetUp() override {
        WriteTwoToneWav(folder / "long.wav");
        const auto clip = AudioClip::Load(folder / "long.wav");
        ASSERT_NE(clip, nullptr);
        ASSERT_TRUE(clip->IsStreamed());
        source.SetClip(clip);
    }

    // `seconds` of the mix heard as the game would: the source topped up once per 50 ms frame.
    std::vector<float> Play(float seconds) {
        std::vector<float> heard;
        for (float done = 0; done < seconds - 1e-4f; done += FRAME_SECONDS) {
            source.Update();
            const std::vector<float> frame = LoopbackAudio::Listen(FRAME_SECONDS);
            heard.insert(heard.end(), frame.begin(), frame.end());
        }
        return heard;
    }

    static constexpr float FRAME_SECONDS = 0.05f;
};

TEST_F(AudioStreamTest, ALoopingStreamPlaysTheWholeFileWithoutGapsAndStartsAgain) {
    source.SetLoop(true);
    source.Play();
    struct Stretch {
        const char* name;
        float seconds;
        float hz;
    };
    // Seen from the start: into the low half, into the high half, past the loop point.
    const Stretch stretches[] = {{"low half", 1.5f, LOW_HZ},
                                 {"to the high half", 3.f, HIGH_HZ},
                                 {"to the end", 3.f, HIGH_HZ},
                                 {"past the loop point", 1.f, LOW_HZ}};
    for (const Stretch& stretch : stretches) {
        const std::vector<float> heard = Play(stretch.seconds);
        // The last half second, clear of the tone change.
        const std::vector<float> tail(heard.end() - LoopbackAudio::RATE / 2, heard.end());
        EXPECT_NEAR(LoopbackAudio::DominantHz(tail), stretch.hz, 10) << stretch.name;
        // No frame of silence anywhere: the queue never ran dry between top-ups.
        for (size_t at = 0; at + 1024 <= heard.size(); at += 1024) {
            const std::vector<float> block(heard.begin() + static_cast<std::ptrdiff_t>(at),
                                           heard.begin() + static_cast<std::ptrdiff_t>(at + 1024));
            ASSERT_GT(LoopbackAudio::Rms(block), 0.1f) << stretch.name << " goes silent at sample " << at;
        }
        EXPECT_TRUE(source.IsPlaying()) << stretch.name;
    }
    EXPECT_NEAR(source.TimeSeconds(), 0.5f, 0.06f) << "the clock starts again at the loop point";
}

TEST_F(AudioStreamTest, AOneShotStreamEndsAfterTheFileAndPlayStartsItOver) {
    source.Play();
    Play(2 * HALF_SECONDS - 0.5f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.TimeSeconds(), 2 * HALF_SECONDS - 0.5f, 0.06f);
    Play(1.f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_LT(LoopbackAudio::Rms(Play(0.3f)), 1e-4f) << "silent once over";

    source.Play();
    EXPECT_NEAR(LoopbackAudio::DominantHz(Play(0.5f)), LOW_HZ, 10) << "from the start again";
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioStreamTest, ALongRenderAsTheSpeakersAskForItNeverRunsDry) {
    source.SetLoop(true);
    // The system asks for the mix a block at a time; the game tops the stream up once a frame,
    // every frame as long as the one before, up to half a second.
    constexpr size_t BLOCK_FRAMES = 1024;
    constexpr double RENDER_SECONDS = 30;
    for (const double frameSeconds : {1.0 / 60, 0.1, 0.5}) {
        source.Play();
        std::vector<float> block(BLOCK_FRAMES * 2);
        size_t quietBlocks = 0;
        double gameClock = 0;
        for (double audioClock = 0; audioClock < RENDER_SECONDS;
             audioClock += static_cast<double>(BLOCK_FRAMES) / LoopbackAudio::RATE) {
            for (; gameClock <= audioClock; gameClock += frameSeconds) source.Update();
            AudioDevice::Render(block);
            double sum = 0;
            for (size_t i = 0; i < block.size(); i += 2) sum += static_cast<double>(block[i]) * block[i];
            quietBlocks += std::sqrt(sum / BLOCK_FRAMES) < 0.1;
        }
        EXPECT_EQ(AudioDevice::Underruns(), 0u) << "frames of " << frameSeconds << " s";
        EXPECT_EQ(quietBlocks, 0u) << "frames of " << frameSeconds << " s";
        EXPECT_TRUE(source.IsPlaying());
    }
}

TEST_F(AudioStreamTest, AStreamThatRanDryInALongFrameGoesOnAtTheNextTopUp) {
    source.SetLoop(true);
    source.Play();
    Play(0.5f);
    // Two seconds with nobody feeding it, longer than its queue lasts.
    LoopbackAudio::Listen(2.f);
    EXPECT_TRUE(source.IsPlaying()) << "a dry stream still counts as playing";
    EXPECT_EQ(AudioDevice::Underruns(), 1u);
    const std::vector<float> after = Play(0.5f);
    EXPECT_GT(LoopbackAudio::Rms(std::vector<float>(after.end() - 4096, after.end())), 0.1f);

    // The same while the whole game is paused: resuming feeds it again.
    AudioDevice::SetPaused(true);
    LoopbackAudio::Listen(2.f);
    AudioDevice::SetPaused(false);
    const std::vector<float> resumed = Play(0.3f);
    EXPECT_EQ(AudioDevice::Underruns(), 1u) << "held by the pause, it did not run dry again";
    EXPECT_GT(LoopbackAudio::Rms(std::vector<float>(resumed.end() - 4096, resumed.end())), 0.1f);
}

}  // namespace
