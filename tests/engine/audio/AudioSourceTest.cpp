/*
 * Checks audio sources by what comes out of the mix, not just by what their getters say. Tests set
 * up a source, call LoopbackAudio::Listen to draw a stretch of the mix, and measure its loudness,
 * its frequency or single samples. Mixer transitions move only when the test calls Advance, so the
 * timing is exact there. After a change, a short stretch is often drawn and thrown away so that
 * the gain glide does not enter the measurement. The final test uses a real output device instead,
 * where a separate thread does the mixing.
 */
#include "engine/audio/AudioSource.hpp"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioMixerGroup.hpp"
#include "engine/audio/AudioMixerSnapshot.hpp"
#include "engine/audio/LoopbackAudio.hpp"
#include "engine/core/World.hpp"
#include "support/WorldFixture.hpp"

namespace {

class AudioSourceTest : public WorldTest {
protected:
    // Declared before the source because members are built in order, so the loopback is set up by
    // the time the component is added.
    LoopbackAudio audio;
    GameObject& object = world->CreateObject("Speaker");
    AudioSource& source = object.AddComponent<AudioSource>();

    // A looping 440 Hz tone, playing; the first few milliseconds (the device's gain ramp) heard.
    void PlayTone(float hz = 440) {
        source.SetClip(LoopbackAudio::Tone(hz));
        source.SetLoop(true);
        source.Play();
        LoopbackAudio::Listen(0.05f);
    }
};

TEST_F(AudioSourceTest, VolumeScalesWhatIsHeardAndMuteSilencesWithoutLosingIt) {
    PlayTone();
    // Later loudness is divided by this, so the expected ratios do not depend on the tone's own
    // level.
    const float full = LoopbackAudio::Rms(LoopbackAudio::Listen(0.2f));
    // Guards the division below: a silent baseline would make the ratios meaningless.
    ASSERT_GT(full, 0.1f);
    struct Case {
        const char* name;
        float volume;
        bool isMuted;
        float expectedRatio;
    };
    const Case cases[] = {{"half", 0.5f, false, 0.5f},
                          {"quarter", 0.25f, false, 0.25f},
                          {"above one clamps", 1.5f, false, 1.f},
                          {"negative is silence", -0.3f, false, 0.f},
                          {"muted", 0.8f, true, 0.f}};
    for (const Case& c : cases) {
        source.SetVolume(c.volume);
        source.SetMute(c.isMuted);
        // Passes over the glide to the new gain, which would otherwise blur the ratio.
        LoopbackAudio::Listen(0.05f);
        const float ratio = LoopbackAudio::Rms(LoopbackAudio::Listen(0.2f)) / full;
        EXPECT_NEAR(ratio, c.expectedRatio, 0.02f) << c.name;
        EXPECT_TRUE(source.IsPlaying()) << c.name;
    }
    // The last case set 0.8 together with mute, so this check depends on that case staying last.
    EXPECT_FLOAT_EQ(source.Volume(), 0.8f) << "muting keeps the volume";
}

TEST_F(AudioSourceTest, PitchChangesTheFrequencyHeard) {
    PlayTone(440);
    for (float pitch : {0.5f, 0.8f, 1.f, 1.2f, 2.f}) {
        source.SetPitch(pitch);
        LoopbackAudio::Listen(0.02f);
        // The tolerance is 2 percent of the expected pitch: 220 Hz may be off by 4.4 Hz, 880 Hz by
        // 17.6 Hz.
        EXPECT_NEAR(LoopbackAudio::DominantHz(LoopbackAudio::Listen(0.5f)), 440 * pitch, 440 * pitch * 0.02f)
            << "pitch " << pitch;
    }
}

TEST_F(AudioSourceTest, TwoSourcesAddUpEachAtItsOwnLevel) {
    AudioSource& second = object.AddComponent<AudioSource>();
    second.SetClip(LoopbackAudio::Tone(660));
    second.SetLoop(true);
    second.SetVolume(0.5f);
    PlayTone(440);
    second.Play();
    LoopbackAudio::Listen(0.05f);
    const auto heard = LoopbackAudio::Listen(0.5f);
    // A tone of amplitude 0.5 centred at -4.5 dB in each speaker: 0.5 x 0.5956 = 0.298, the second at half that.
    EXPECT_NEAR(LoopbackAudio::Level(heard, 440), 0.298f, 0.01f);
    EXPECT_NEAR(LoopbackAudio::Level(heard, 660), 0.149f, 0.01f);
    second.Stop();
    LoopbackAudio::Listen(0.05f);
    // Measured at 660 Hz alone, because the first source is still sounding at 440 Hz.
    EXPECT_LT(LoopbackAudio::Level(LoopbackAudio::Listen(0.5f), 660), 0.005f) << "the stopped one is gone from the mix";
}

TEST_F(AudioSourceTest, PitchChangesHowLongAOneShotLasts) {
    // A 0.4 s clip: twice as fast is over in 0.2 s, half as fast lasts 0.8 s.
    for (const float pitch : {0.5f, 1.f, 2.f}) {
        source.SetClip(LoopbackAudio::Tone(440, 0.4f));
        source.SetPitch(pitch);
        source.Play();
        // One second outlasts the slowest case of 0.8 s, so the end of the sound always falls
        // inside what is heard.
        const auto heard = LoopbackAudio::Listen(1.f);
        size_t lastSound = 0;
        for (size_t i = 0; i < heard.size(); ++i) {
            // A sine passes through zero all the time, so the search keeps the last audible sample
            // instead of stopping at the first quiet one.
            if (std::abs(heard[i]) > 1e-3f) lastSound = i;
        }
        EXPECT_NEAR(static_cast<float>(lastSound) / LoopbackAudio::RATE, 0.4f / pitch, 0.005f) << "pitch " << pitch;
        EXPECT_FALSE(source.IsPlaying()) << "pitch " << pitch;
    }
}

TEST_F(AudioSourceTest, AVolumeStepGlidesInsteadOfClicking) {
    // A constant level makes the step itself visible, sample by sample.
    source.SetClip(AudioClip::FromSamples("level", std::vector<int16_t>(LoopbackAudio::RATE, 16384), 1, LoopbackAudio::RATE));
    source.SetLoop(true);
    source.Play();
    // The last sample is taken because the gain ramp at the start is over by then.
    const float full = LoopbackAudio::Listen(0.05f).back();
    source.SetVolume(0);
    const auto after = LoopbackAudio::Listen(0.05f);
    // From full to nothing over 256 frames, a 256th of the way each frame.
    for (size_t i = 0; i < 256; ++i) {
        // The first frame has already moved one step, to 255/256 of full, and frame 255 is the
        // first to reach 0.
        ASSERT_NEAR(after[i], full * (255.f - static_cast<float>(i)) / 256.f, 1e-4f) << "frame " << i;
    }
    EXPECT_EQ(after[300], 0.f);
}

TEST_F(AudioSourceTest, OneShotEndsAndLoopGoesOn) {
    source.SetClip(LoopbackAudio::Tone(440, 0.2f));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    LoopbackAudio::Listen(0.3f);
    EXPECT_FALSE(source.IsPlaying()) << "a one-shot clip is over after its length";

    source.SetLoop(true);
    source.Play();
    // Half a second is two and a half passes of the 0.2 s clip, so the loop point has been crossed
    // twice.
    LoopbackAudio::Listen(0.5f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GT(LoopbackAudio::Rms(LoopbackAudio::Listen(0.1f)), 0.1f);
}

TEST_F(AudioSourceTest, PauseHaltsWhereItIsAndUnPauseGoesOnFromThere) {
    source.SetClip(LoopbackAudio::Tone(440, 1.f));
    source.Play();
    LoopbackAudio::Listen(0.3f);
    source.Pause();
    const float pausedAt = source.TimeSeconds();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    // Skips the short fade after the pause, so the next stretch should be silent throughout.
    LoopbackAudio::Listen(0.02f);
    EXPECT_LT(LoopbackAudio::Rms(LoopbackAudio::Listen(0.3f)), 1e-4f) << "silent while paused";
    EXPECT_NEAR(source.TimeSeconds(), pausedAt, 1e-3f);
    source.UnPause();
    LoopbackAudio::Listen(0.1f);
    EXPECT_TRUE(source.IsPlaying());
    // The clock continues from the paused position: 0.1 s heard since then adds 0.1 s, and the
    // time spent paused adds nothing.
    EXPECT_NEAR(source.TimeSeconds(), pausedAt + 0.1f, 0.02f);
    // Play starts over, also from a pause.
    source.Pause();
    source.Play();
    EXPECT_NEAR(source.TimeSeconds(), 0.f, 0.01f);
}

TEST_F(AudioSourceTest, GlobalPauseHaltsEverythingButSourcesStillCountAsPlaying) {
    PlayTone();
    AudioSource& late = object.AddComponent<AudioSource>();
    late.SetClip(LoopbackAudio::Tone(880));
    AudioDevice::SetPaused(true);
    late.Play();
    LoopbackAudio::Listen(0.02f);
    EXPECT_LT(LoopbackAudio::Rms(LoopbackAudio::Listen(0.3f)), 1e-4f);
    // The global pause leaves each source's own state alone, unlike Pause on a source, after which
    // IsPlaying is false.
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(late.IsPlaying()) << "started during the pause, it waits for the pause to end";
    AudioDevice::SetPaused(false);
    LoopbackAudio::Listen(0.05f);
    // The tones differ in frequency, so one mix shows that both the halted source and the late one
    // are heard.
    const auto heard = LoopbackAudio::Listen(0.3f);
    EXPECT_GT(LoopbackAudio::Level(heard, 440), 0.1f);
    EXPECT_GT(LoopbackAudio::Level(heard, 880), 0.1f);
}

TEST_F(AudioSourceTest, MixerSnapshotsMoveGroupVolumesOverTheirTime) {
    auto mixer = AudioMixer::Create("Test");
    auto music = mixer->AddGroup("Music");
    auto quiet = mixer->AddSnapshot("Quiet", {{"Music", 0.2f}, {"Nowhere", 1.f}});
    auto loud = mixer->AddSnapshot("Loud", {{"Music", 1.f}});
    EXPECT_EQ(quiet->Volumes().size(), 1u) << "an unknown group is left out";
    source.SetOutputGroup(music);
    PlayTone();
    const float full = LoopbackAudio::Rms(LoopbackAudio::Listen(0.1f));

    quiet->TransitionTo(1.f);
    mixer->Advance(0.5f);
    // The group starts at 1 and heads for 0.2, so half the time gives 1 - 0.8 x 0.5 = 0.6.
    EXPECT_NEAR(music->Volume(), 0.6f, 1e-5f) << "half way after half the time";
    // This brings the total to 1.1 s of a 1 s transition; the volume must stop at the target and
    // not run past it.
    mixer->Advance(0.6f);
    EXPECT_FLOAT_EQ(music->Volume(), 0.2f);
    EXPECT_FALSE(mixer->IsTransitioning());
    LoopbackAudio::Listen(0.05f);
    EXPECT_NEAR(LoopbackAudio::Rms(LoopbackAudio::Listen(0.1f)) / full, 0.2f, 0.02f);

    // The master scales every group under it; a transition started midway starts from there.
    mixer->Master()->SetVolume(0.5f);
    // Source 1 x group 0.2 x master 0.5 = 0.1.
    EXPECT_FLOAT_EQ(source.EffectiveGain(), 0.1f);
    loud->TransitionTo(2.f);
    mixer->Advance(1.f);
    // The start is the current 0.2, not the 1 of the beginning: 0.2 + 0.8 x 0.5 = 0.6.
    EXPECT_NEAR(music->Volume(), 0.6f, 1e-5f);
    // Replaces the transition still under way and needs no Advance to take effect.
    loud->TransitionTo(0.f);
    EXPECT_FLOAT_EQ(music->Volume(), 1.f) << "a zero-length transition lands at once";
}

TEST_F(AudioSourceTest, SourcesKeepTheirStateWhenTheDeviceIsReplaced) {
    source.SetClip(LoopbackAudio::Tone(440));
    source.SetVolume(0.3f);
    source.SetPitch(1.5f);
    source.SetLoop(true);
    source.Play();
    AudioDevice::OpenLoopback(LoopbackAudio::RATE);
    EXPECT_FALSE(source.IsPlaying()) << "a new device starts silent";
    EXPECT_FLOAT_EQ(source.Volume(), 0.3f);
    // The settings outlive the device but playback does not, so the source has to be started
    // again.
    source.Play();
    LoopbackAudio::Listen(0.05f);
    // The pitch of 1.5 set before the change turns 440 Hz into 660 Hz.
    EXPECT_NEAR(LoopbackAudio::DominantHz(LoopbackAudio::Listen(0.5f)), 660.f, 15.f) << "settings carried over";
}

TEST_F(AudioSourceTest, ClipWithoutSamplesOrSourceWithoutClipPlaysNothing) {
    EXPECT_EQ(AudioClip::FromSamples("empty", {}, 1, LoopbackAudio::RATE), nullptr);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
}

// The speakers' device on the system's output that plays to nothing: its own thread mixes, so a
// one-shot comes to its end while the game thread only waits.
TEST(AudioSpeakersTest, TheSystemsAudioThreadPlaysASoundToItsEnd) {
    const char* const asked = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, because changing the variable may invalidate the pointer getenv
    // returned. Afterwards the pointer serves only to tell whether the variable was set.
    const std::string driver = asked ? asked : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // An already open device would keep its old output, so it is closed to make EnsureOpen open
    // one under the dummy driver.
    AudioDevice::Close();
    const AudioOutput output = AudioDevice::EnsureOpen();
    // The environment is put back before the skip below can leave the test.
    if (asked) {
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    if (output != AudioOutput::Speakers) {
        AudioDevice::Close();
        GTEST_SKIP() << "no output that plays to nothing";
    }
    {
        // The inner scope destroys the world and its source before the device is closed.
        World world;
        AudioSource& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
        source.SetClip(LoopbackAudio::Tone(440, 0.1f));
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        // Generous: a loaded machine may hold the audio thread back for a while.
        for (int waited = 0; waited < 500 && source.IsPlaying(); ++waited) {
            // At most 500 waits of 10 ms, about 5 s, for a sound of 0.1 s; the loop ends as soon
            // as the source stops.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_FALSE(source.IsPlaying()) << "the audio thread mixed it through";
    }
    AudioDevice::Close();
}

}  // namespace
