/*
 * Drives a SoundManager through the cues of menus, countdown, race and results, and checks what it
 * plays both by reading its pooled sources and by listening to rendered sound. Records are filled
 * with pure tones, so the level at a frequency tells which record sounds. Two clocks run apart:
 * StepFrames advances game time (fades, delays, snapshot blends), while Hear renders audio and so
 * moves clips towards their end. Each test calls Make first, after any saved settings it wants the
 * manager to start with.
 */
#include "audio/SoundManager.hpp"

#include <filesystem>

#include <gtest/gtest.h>

#include "audio/AudioAdaper.hpp"
#include "career/SaveSystem.hpp"
#include "race/RaceSounds.hpp"
#include "base/ScreenSounds.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioMixerGroup.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/LoopbackAudio.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/DataFolder.hpp"
#include "support/TempFolder.hpp"
#include "support/WorldFixture.hpp"

namespace {

// Each record plays its own tone, so a test can hear which ones sound.
constexpr float MENU_HZ = 250, RACE_HZ = 350, PRERACE_HZ = 450;
// The frequencies leave room for pitch changes: the high layer at pitch 1.2 sounds at 500 * 1.2 =
// 600 Hz, which no record has as its own tone.
constexpr float IDLE_HZ = 150, HIGH_HZ = 500, AIR_HZ = 700;
// The one-shot effects other than the pickup share 1500 Hz, so hearing it tells that an effect
// sounds, not which one.
constexpr float PICKUP_HZ = 1000, EFFECT_HZ = 1500;
// Differs from 1 so that an idle layer playing at its record's volume cannot be mistaken for one
// at full volume.
constexpr float IDLE_RECORD_VOLUME = 0.6f;

// Gives each test a loopback device to listen to, a save folder of its own and a manager whose
// records the test fills itself.
class SoundManagerTest : public WorldTest {
protected:
    LoopbackAudio audio;
    // Its own folder per test: the tests run in parallel processes.
    TempFolder dataFolder;
    // Set by Make. The world's game object owns the component, so the pointer must not be used
    // after a test destroys that object.
    SoundManager* manager = nullptr;

    // The folder is redirected before the save system is reset, so that the state a test starts
    // from belongs to its own folder and not to the player's.
    void SetUp() override {
        DataFolder::SetOverride(dataFolder.Path());
        SaveSystem::ResetForTests();
    }
    // The reverse order of SetUp: the save system is reset while the override still stands, so
    // nothing of this test's state is left when the real folder is back.
    void TearDown() override {
        SaveSystem::ResetForTests();
        DataFolder::ClearOverride();
    }

    // Leaves the record with exactly one clip, so which clip gets picked plays no part in what a
    // test hears.
    static void Tone(SoundManager::Sound& sound, float hz, bool loop, float seconds = 1.f) {
        sound.clips = {LoopbackAudio::Tone(hz, seconds)};
        sound.loop = loop;
    }

    // Fills the records the tests listen for. The two snapshots differ in the Engine group, 1
    // against 0, so a change of snapshot can be read from that group's volume. The three engine
    // layers are the records routed to it here.
    static void Author(SoundManager& m) {
        m.mixer = AudioMixer::Create("Test");
        const auto engine = m.mixer->AddGroup("Engine");
        m.MainMixerSnapshot = m.mixer->AddSnapshot("Main", {{"Engine", 1.f}});
        m.WinnerListMixerSnapshot = m.mixer->AddSnapshot("WinnerList", {{"Engine", 0.f}});
        Tone(m.menuSoundtrack, MENU_HZ, true);
        Tone(m.soundtrack, RACE_HZ, true);
        Tone(m.preraceMusic, PRERACE_HZ, true);
        Tone(m.bikeDriveIdleSound, IDLE_HZ, true);
        Tone(m.bikeDriveHighSound, HIGH_HZ, true);
        Tone(m.bikeDriveAirSound, AIR_HZ, true);
        for (auto* layer : {&m.bikeDriveIdleSound, &m.bikeDriveHighSound, &m.bikeDriveAirSound}) layer->mixerGroup = engine;
        m.bikeDriveIdleSound.volume = IDLE_RECORD_VOLUME;
        Tone(m.coinPickup, PICKUP_HZ, false, 0.2f);
        for (auto* sound : {&m.coinEject, &m.countDownSound, &m.crashSound, &m.uiShoutout, &m.menuClick,
                            &m.bikeDriveStopSound, &m.bikeDriveStartSound}) {
            Tone(*sound, EFFECT_HZ, false, 0.5f);
        }
    }

    // The manager as placed in the first scene, after its first frame.
    SoundManager& Make(bool authored = true) {
        // The records are filled between adding the component and the first frame, because the
        // menu music starts in that frame and needs its clip by then. With authored false the
        // records stay without clips and the mixer is not set.
        GameObject& object = world->CreateObject("SoundManager");
        manager = &object.AddComponent<SoundManager>(SoundManager::Records::Authored);
        if (authored) Author(*manager);
        StepFrames(1);
        return *manager;
    }

    // Renders 0.03 s and drops it, then returns the next stretch, so the change just made has a
    // moment to settle. Both parts use up clip time: Hear(0.3f) moves every playing clip on by
    // 0.33 s, enough to end a 0.2 s pickup.
    static std::vector<float> Hear(float seconds = 0.3f) {
        LoopbackAudio::Listen(0.03f);
        return LoopbackAudio::Listen(seconds);
    }
    // Levels up to 0.02 count as silence, which leaves room for the little that other tones spill
    // into this frequency.
    static bool Sounds(const std::vector<float>& heard, float hz) { return LoopbackAudio::Level(heard, hz) > 0.02f; }
};

TEST_F(SoundManagerTest, StartsTheMenuMusicAndSurvivesSceneLoads) {
    SoundManager& m = Make();
    ASSERT_NE(m.MusicSource(), nullptr);
    EXPECT_EQ(m.MusicSource()->Clip(), m.menuSoundtrack.clips[0]);
    EXPECT_TRUE(Sounds(Hear(), MENU_HZ));
    EXPECT_EQ(&m.Object().GetScene(), &world->PersistentScene());
    EXPECT_EQ(SoundManager::Instance(), &m);
}

// The settings must be stored before Make, since the manager takes them up as it starts. The flags
// say that sound is on, so false means muted.
TEST_F(SoundManagerTest, SavedMuteSettingsApplyAtStartUp) {
    SaveState& state = SaveSystem::Instance().GetState();
    state.SOUNDFX = false;
    state.MUSIC = false;
    SaveSystem::Instance().SetState(state, true);
    SoundManager& m = Make();
    EXPECT_TRUE(m.IsSFXMuted());
    EXPECT_TRUE(m.IsMusicMuted());
    EXPECT_TRUE(m.MusicSource()->IsMuted());
    EXPECT_TRUE(m.MusicSource()->IsPlaying()) << "muted, not stopped";
    EXPECT_FALSE(Sounds(Hear(), MENU_HZ));
}

TEST_F(SoundManagerTest, EffectsMuteFollowsEveryPooledSourceButNeverTheMusic) {
    SoundManager& m = Make();
    m.MuteSFX();
    m.OnCoinPickup();
    // The pool held just the music source, which effects may not take, so the pickup's source is
    // the new one at the back.
    AudioSource* pickup = m.AudioSources().back().Get();
    EXPECT_TRUE(pickup->IsMuted()) << "a source started while muted is muted";
    EXPECT_FALSE(m.MusicSource()->IsMuted());
    EXPECT_TRUE(Sounds(Hear(0.1f), MENU_HZ));
    EXPECT_FALSE(Sounds(Hear(0.1f), PICKUP_HZ));

    m.MuteMusic();
    m.UnmuteSFX();
    for (const auto& source : m.AudioSources()) {
        if (source.Get() != m.MusicSource()) {
            EXPECT_FALSE(source->IsMuted());
        }
    }
    EXPECT_TRUE(m.MusicSource()->IsMuted()) << "unmuting effects leaves the music's mute as it was";

    // Dropping the state in memory makes the next reads come from the file. The values expected
    // are the last ones set: effects unmuted, music muted.
    SaveSystem::ResetForTests();
    EXPECT_TRUE(SaveSystem::Instance().GetState().SOUNDFX) << "stored on disk";
    EXPECT_FALSE(SaveSystem::Instance().GetState().MUSIC);
}

// The countdown music obeys the effects mute instead of the music mute, so it sounds with the
// music off and falls silent once the effects are muted too.
TEST_F(SoundManagerTest, MusicOffStillLetsTheCountdownMusicPlayUnlessEffectsAreOff) {
    SoundManager& m = Make();
    m.MuteMusic();
    m.OnPreraceMusic();
    auto heard = Hear();
    EXPECT_TRUE(Sounds(heard, PRERACE_HZ));
    EXPECT_FALSE(Sounds(heard, MENU_HZ));
    m.MuteSFX();
    EXPECT_FALSE(Sounds(Hear(), PRERACE_HZ));
}

TEST_F(SoundManagerTest, MusicFollowsTheGameFromMenuToCountdownToRaceAndBack) {
    SoundManager& m = Make();
    AudioSource* music = m.MusicSource();
    Hear(0.2f);
    // About 0.23 s into the clip by now. A restart would set the time back to zero, so a position
    // no earlier than this shows that the second call left the music running.
    const float position = music->TimeSeconds();
    m.OnMenuMusic();
    EXPECT_GT(music->TimeSeconds(), position - 0.001f) << "the menu music is not restarted";

    m.MenuMusicFade();
    // 40 frames are about 0.67 s, roughly half of the 1.3 s fade. The 45 that follow bring it to
    // 85 frames, about 1.42 s, just past the end.
    StepFrames(40);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_LT(music->Volume(), 0.7f);
    StepFrames(45);
    EXPECT_FALSE(music->IsPlaying()) << "faded out after 1.3 s";
    EXPECT_FLOAT_EQ(music->Volume(), 1.f) << "its volume is back for the next piece";
    m.OnMenuMusic();
    EXPECT_FALSE(music->IsPlaying()) << "the menu clip is still on it, so nothing restarts";

    m.OnPreraceMusic();
    EXPECT_TRUE(m.IsRaceStarted());
    EXPECT_TRUE(Sounds(Hear(), PRERACE_HZ));
    m.OnGameMusic();
    auto heard = Hear();
    EXPECT_TRUE(Sounds(heard, RACE_HZ));
    EXPECT_FALSE(Sounds(heard, PRERACE_HZ)) << "the countdown music stops when the race starts";
    // The pool size is kept to show that the refused countdown music does not even take a source.
    const size_t sources = m.AudioSources().size();
    m.OnPreraceMusic();
    EXPECT_EQ(m.PreraceMusicSource(), nullptr) << "no countdown music over the race music";
    EXPECT_EQ(m.AudioSources().size(), sources);

    m.OnMenuMusic();
    EXPECT_FALSE(m.IsRaceStarted());
    EXPECT_TRUE(Sounds(Hear(), MENU_HZ));
}

TEST_F(SoundManagerTest, PauseSfxHaltsEffectsAndEngineButNotTheMusic) {
    SoundManager& m = Make();
    m.OnGameMusic();
    m.OnBikeDrive(0.4f, true, true, false);
    AudioSource* high = m.EngineHighSource();
    ASSERT_NE(high, nullptr);
    EXPECT_TRUE(Sounds(Hear(), HIGH_HZ));

    m.PauseSFX();
    // Hear renders 0.33 s after this reading, so finding the same position after the resume shows
    // that the paused clip stood still.
    const float pausedAt = high->TimeSeconds();
    auto heard = Hear();
    EXPECT_TRUE(Sounds(heard, RACE_HZ));
    EXPECT_FALSE(Sounds(heard, HIGH_HZ));
    EXPECT_TRUE(high->IsPaused());
    m.OnMenuClick();
    EXPECT_NE(m.AudioSources().back().Get(), high) << "a paused source is not handed out";

    m.ResumeSFX();
    EXPECT_NEAR(high->TimeSeconds(), pausedAt, 1e-3f) << "resumes from where it was";
    heard = Hear();
    EXPECT_TRUE(Sounds(heard, HIGH_HZ));
    EXPECT_TRUE(Sounds(heard, RACE_HZ));
}

// The global pause stops the output and not the sources: the music still reports that it is
// playing while nothing can be heard, and it goes on after the reset.
TEST_F(SoundManagerTest, GlobalPauseHaltsAllAudioUntilReset) {
    SoundManager& m = Make();
    AudioAdaper::Pause();
    EXPECT_FALSE(Sounds(Hear(), MENU_HZ));
    EXPECT_TRUE(m.MusicSource()->IsPlaying());
    AudioAdaper::Reset();
    EXPECT_TRUE(Sounds(Hear(), MENU_HZ));
}

TEST_F(SoundManagerTest, EngineLayersFollowThrottleGroundAndAir) {
    SoundManager& m = Make();
    struct Step {
        const char* name;
        int frames;
        float speed;
        bool isGrounded, inputDown, isCrashed;
        // Expected afterwards; a negative value is not checked.
        float idle, high, air, highPitch, airPitch;
    };
    // The rows run in order on one manager, so each starts from the volumes and pitches the row
    // before left. In the jump row the high layer still reads 0.2 although the speed is now 0.3:
    // in the air it fades from its last ground volume and ignores the speed. Landing with throttle
    // sets it to the speed at once, while the air layer and the pitch blend back over time.
    const Step script[] = {
        {"rolling, no throttle", 1, 0.2f, true, false, false, IDLE_RECORD_VOLUME, 0.2f, 0, 1, 0.875f},
        {"jump with throttle, first frame", 1, 0.3f, false, true, false, IDLE_RECORD_VOLUME, 0.2f, 0, 1, 0.8f},
        {"air after 1.5 s", 90, 0.3f, false, true, false, -1, 0, 0.5f, 1.2f, 1.f},
        {"crashed: nothing moves", 30, 0.1f, true, false, true, -1, 0, 0.5f, 1.2f, 1.f},
        {"landed with throttle, first frame", 1, 0.4f, true, true, false, -1, 0.4f, 0.5f, 1.2f, 1.f},
        {"ground throttle after 1.5 s", 90, 0.4f, true, true, false, -1, 0.4f, 0, 1, -1},
        {"released on the ground", 1, 0.25f, true, false, false, IDLE_RECORD_VOLUME, 0.25f, 0, 1, 0.875f},
    };
    for (const Step& step : script) {
        for (int frame = 0; frame < step.frames; ++frame) {
            // The call comes before the step, so the first call of a new state finds its timer at
            // zero. The 90 calls of the next row then end 90 frames, or 1.5 s, into that state,
            // when its blends must be complete.
            m.OnBikeDrive(step.speed, step.isGrounded, step.inputDown, step.isCrashed);
            StepFrames(1);
        }
        ASSERT_NE(m.EngineIdleSource(), nullptr);
        const float tolerance = 1e-4f;
        if (step.idle >= 0) {
            EXPECT_NEAR(m.EngineIdleSource()->Volume(), step.idle, tolerance) << step.name;
        }
        if (step.high >= 0) {
            EXPECT_NEAR(m.EngineHighSource()->Volume(), step.high, tolerance) << step.name;
        }
        if (step.air >= 0) {
            EXPECT_NEAR(m.EngineAirSource()->Volume(), step.air, tolerance) << step.name;
        }
        if (step.highPitch >= 0) {
            EXPECT_NEAR(m.EngineHighSource()->Pitch(), step.highPitch, tolerance) << step.name;
        }
        if (step.airPitch >= 0) {
            EXPECT_NEAR(m.EngineAirSource()->Pitch(), step.airPitch, tolerance) << step.name;
        }
    }
}

// The timer grows by the frame time at each call, not by itself between calls, and it drives the
// blends of the engine layers.
TEST_F(SoundManagerTest, StateTimerGrowsWhileTheStateHoldsAndRestartsOnAnyChange) {
    SoundManager& m = Make();
    m.OnBikeDrive(0.3f, true, true, false);
    EXPECT_FLOAT_EQ(m.TimeSinceLastStateChange(), 0);
    StepFrames(1);
    m.OnBikeDrive(0.3f, true, true, false);
    EXPECT_NEAR(m.TimeSinceLastStateChange(), FRAME, 1e-6f);
    StepFrames(1);
    // Two frames have passed since the state began, yet the timer stays at one: a crashed call
    // returns without adding its frame.
    m.OnBikeDrive(0.3f, true, true, true);
    EXPECT_NEAR(m.TimeSinceLastStateChange(), FRAME, 1e-6f) << "a crashed frame leaves the timer";
    m.OnBikeDrive(0.3f, false, true, false);
    EXPECT_FLOAT_EQ(m.TimeSinceLastStateChange(), 0) << "leaving the ground";
    m.OnBikeDrive(0.3f, false, false, false);
    EXPECT_FLOAT_EQ(m.TimeSinceLastStateChange(), 0) << "letting go of the throttle";
}

TEST_F(SoundManagerTest, EngineIsHeardRisingInPitchInTheAirAndFollowingSpeedOnTheGround) {
    SoundManager& m = Make();
    m.MuteMusic();
    // Throttle in the air for a second pulls the high layer up towards 1.2, then it lands.
    for (int frame = 0; frame < 60; ++frame) {
        m.OnBikeDrive(0.4f, false, true, false);
        StepFrames(1);
    }
    // One call on the ground makes the high layer audible again, since its volume had faded in the
    // air, but its pitch has not yet moved back. That is why 600 Hz must now stand well above 500
    // Hz.
    m.OnBikeDrive(0.4f, true, true, false);
    auto heard = Hear(0.2f);
    EXPECT_GT(LoopbackAudio::Level(heard, HIGH_HZ * 1.2f), LoopbackAudio::Level(heard, HIGH_HZ) * 3);
    for (int frame = 0; frame < 90; ++frame) {
        m.OnBikeDrive(0.4f, true, true, false);
        StepFrames(1);
    }
    heard = Hear(0.2f);
    const float fast = LoopbackAudio::Level(heard, HIGH_HZ);
    EXPECT_GT(fast, LoopbackAudio::Level(heard, HIGH_HZ * 1.2f) * 3) << "back at its own pitch";
    // On the ground with throttle the layer's volume is the speed itself, so going from 0.4 to 0.2
    // must halve the measured level.
    m.OnBikeDrive(0.2f, true, true, false);
    EXPECT_NEAR(LoopbackAudio::Level(Hear(0.2f), HIGH_HZ) / fast, 0.5f, 0.03f) << "half the speed, half the level";
}

TEST_F(SoundManagerTest, CrashFinishAndResultsSilenceTheEngineAsTheGameNeeds) {
    SoundManager& m = Make();
    m.OnGameMusic();
    // No throttle on the ground puts the idle layer at its record's volume and the high layer at
    // the speed, so both have something to lose when the race finishes.
    m.OnBikeDrive(0.4f, true, false, false);
    m.OnFinishRace();
    EXPECT_FLOAT_EQ(m.EngineIdleSource()->Volume(), 0);
    EXPECT_FLOAT_EQ(m.EngineHighSource()->Volume(), 0.4f) << "the high layer rolls on past the goal";
    EXPECT_FALSE(m.IsRaceStarted());

    m.OnShowWinnerList();
    // The results silence the idle record itself and not just its source, so the next race has to
    // restore the value, as checked further down.
    EXPECT_FLOAT_EQ(m.bikeDriveIdleSound.volume, 0);
    const auto engine = m.mixer->FindGroup("Engine");
    // The blend to the results mix takes one second: 30 frames reach the middle and 61 are just
    // past the end. The way back takes three, so its middle is at 90 frames.
    StepFrames(30);
    EXPECT_NEAR(engine->Volume(), 0.5f, 0.02f) << "half way into the ducked mix";
    StepFrames(31);
    EXPECT_FLOAT_EQ(engine->Volume(), 0);
    m.OnHideWinnerList();
    StepFrames(90);
    EXPECT_NEAR(engine->Volume(), 0.5f, 0.02f) << "back over three seconds";

    m.OnMenuMusic();
    EXPECT_FLOAT_EQ(m.EngineHighSource()->Volume(), 0) << "no engine in the menus";
    m.OnGameMusic();
    EXPECT_FLOAT_EQ(m.bikeDriveIdleSound.volume, IDLE_RECORD_VOLUME) << "a new race has its idle back";
    m.OnBikeDrive(0.4f, true, true, false);
    m.OnCrash();
    for (AudioSource* layer : {m.EngineIdleSource(), m.EngineHighSource(), m.EngineAirSource()}) {
        EXPECT_FLOAT_EQ(layer->Volume(), 0);
    }
}

// The shoutout depends on the race flag, which the countdown music sets and the finish clears. A
// refused cue shows as an unchanged pool size.
TEST_F(SoundManagerTest, ShoutoutOnlyDuringARace) {
    SoundManager& m = Make();
    const size_t before = m.AudioSources().size();
    m.OnUIShoutout();
    EXPECT_EQ(m.AudioSources().size(), before) << "silent in a menu";
    m.OnPreraceMusic();
    m.OnUIShoutout();
    EXPECT_TRUE(m.AudioSources().back()->IsPlaying());
    m.OnFinishRace();
    // No audio has been rendered since the last shoutout, so its source is still busy. One more
    // would have to add a source, which makes the equal size proof of silence.
    const size_t after = m.AudioSources().size();
    m.OnUIShoutout();
    EXPECT_EQ(m.AudioSources().size(), after) << "silent after the finish";
}

TEST_F(SoundManagerTest, CoinEjectPlaysThePickupLaterEvenAcrossASceneLoad) {
    SoundManager& m = Make();
    m.MuteMusic();
    m.OnCoinEject();
    world->LoadSceneAsync("Anything");
    // The delay of 0.3 s is 18 frames: after 12 the pickup is still to come, and after 20 it has
    // just begun. Listening in between adds no game time. The eject sound has its own 1500 Hz, so
    // 1000 Hz can come from the pickup alone.
    StepFrames(12);
    EXPECT_FALSE(Sounds(Hear(0.05f), PICKUP_HZ));
    StepFrames(8);
    EXPECT_TRUE(Sounds(Hear(0.1f), PICKUP_HZ)) << "0.3 s later";
}

TEST_F(SoundManagerTest, PoolReusesFreeSourcesGrowsWhenBusyAndKeepsTheMusicApart) {
    SoundManager& m = Make();
    m.OnCoinPickup();
    m.OnCoinPickup();
    ASSERT_EQ(m.AudioSources().size(), 3u) << "music and two pickups at once";
    // Renders past the 0.2 s of both pickups, which frees their sources. Without it the next
    // pickup would need a fourth.
    Hear(0.3f);
    m.OnCoinPickup();
    EXPECT_EQ(m.AudioSources().size(), 3u) << "a finished source is reused";
    AudioSource* reused = m.AudioSources()[1].Get();
    EXPECT_TRUE(reused->IsPlaying());

    // With the music stopped and the pickups run out, every source in the pool is idle, so the
    // next effect could pick the music's if it were not kept apart.
    m.MusicSource()->Stop();
    Hear(0.3f);
    m.OnCoinPickup();
    EXPECT_FALSE(m.MusicSource()->IsPlaying()) << "a stopped music source is not taken for effects";
}

TEST_F(SoundManagerTest, AFullPoolGivesTheOldestEffectsVoiceToTheNewSound) {
    // Nothing is heard between the pickups, so none of them ends: the pool fills up.
    SoundManager& m = Make();
    // Brings the engine layers into the pool before it fills, so that the test can show they are
    // not among the voices taken over.
    m.OnBikeDrive(0.2f, true, false, false);
    std::vector<AudioSource*> played;
    // Ten more pickups than the pool can hold, and the music and engine occupy some of the places,
    // so at least ten must take the voice of an earlier pickup.
    for (size_t i = 0; i < SoundManager::MAX_POOLED_SOURCES + 10; ++i) {
        m.OnCoinPickup();
        played.push_back(m.AudioSources().back().Get());
    }
    EXPECT_EQ(m.AudioSources().size(), SoundManager::MAX_POOLED_SOURCES);
    int playing = 0;
    for (const Ref<AudioSource>& pooled : m.AudioSources()) playing += pooled.Get()->IsPlaying();
    EXPECT_EQ(playing, static_cast<int>(SoundManager::MAX_POOLED_SOURCES)) << "every voice is busy, none silent";
    EXPECT_TRUE(m.MusicSource()->IsPlaying()) << "the music keeps its voice";
    EXPECT_TRUE(m.EngineIdleSource()->IsPlaying()) << "the engine keeps its voice";
    EXPECT_TRUE(Sounds(Hear(0.1f), PICKUP_HZ)) << "the newest pickups are heard";
}

TEST_F(SoundManagerTest, RandomPitchAndLevelStayInTheirBoundsAndPlainRecordsPlayAsAuthored) {
    SoundManager& m = Make();
    // Plays the pickup alone (every other effect stopped) and reads the source it got.
    auto playPickup = [&m]() -> const AudioSource* {
        for (const auto& source : m.AudioSources()) {
            if (source.Get() != m.MusicSource()) source->Stop();
        }
        m.OnCoinPickup();
        for (const auto& source : m.AudioSources()) {
            if (source.Get() != m.MusicSource() && source->IsPlaying()) return source.Get();
        }
        return nullptr;
    };
    // A record at 0.8 whose level is scaled by 0.75 to 1 plays between 0.6 and 0.8.
    m.coinPickup.volume = 0.8f;
    m.coinPickup.lowVolumeScale = 0.75f;
    m.coinPickup.highVolumeScale = 1.f;
    // The extremes start outside the possible range, so the first draw replaces each of them.
    float lowPitch = 2, highPitch = 0, lowVolume = 2, highVolume = 0;
    // Plain and random plays alternate on reused sources, so each plain play also checks that no
    // random pitch or level is left over from the one before. The outer tenth of each range must
    // be hit at both ends; with even draws the chance that 200 all miss one is 0.9 to the power
    // 200, below one in a billion.
    for (int i = 0; i < 200; ++i) {
        m.coinPickup.randomizePitch = false;
        m.coinPickup.randomizeVolume = false;
        const AudioSource* plain = playPickup();
        ASSERT_NE(plain, nullptr);
        EXPECT_FLOAT_EQ(plain->Pitch(), 1.f);
        EXPECT_FLOAT_EQ(plain->Volume(), 0.8f);
        m.coinPickup.randomizePitch = true;
        m.coinPickup.randomizeVolume = true;
        const AudioSource* random = playPickup();
        ASSERT_NE(random, nullptr);
        lowPitch = std::min(lowPitch, random->Pitch());
        highPitch = std::max(highPitch, random->Pitch());
        lowVolume = std::min(lowVolume, random->Volume());
        highVolume = std::max(highVolume, random->Volume());
    }
    EXPECT_GE(lowPitch, 0.95f);
    EXPECT_LE(highPitch, 1.05f);
    EXPECT_LT(lowPitch, 0.96f) << "spread over the whole range";
    EXPECT_GT(highPitch, 1.04f);
    EXPECT_GE(lowVolume, 0.6f);
    EXPECT_LE(highVolume, 0.8f);
    EXPECT_LT(lowVolume, 0.62f) << "spread over the whole range";
    EXPECT_GT(highVolume, 0.78f);
}

TEST_F(SoundManagerTest, StopAllAudioEmptiesThePoolAndStartsAfresh) {
    SoundManager& m = Make();
    m.MuteMusic();
    m.OnPreraceMusic();
    m.OnBikeDrive(0.3f, true, true, false);
    AudioSource* oldHigh = m.EngineHighSource();
    m.StopAllAudio();
    // What remains is the new music source with the menu clip. The countdown and engine sources
    // are gone, and the engine layers come back with the next drive call.
    ASSERT_EQ(m.AudioSources().size(), 1u);
    EXPECT_EQ(m.MusicSource()->Clip(), m.menuSoundtrack.clips[0]);
    EXPECT_TRUE(m.MusicSource()->IsMuted()) << "the new music source follows the music setting";
    EXPECT_EQ(m.PreraceMusicSource(), nullptr);
    StepFrames(1);
    m.OnBikeDrive(0.3f, true, true, false);
    ASSERT_NE(m.EngineHighSource(), nullptr) << "the next race gets new engine layers";
    EXPECT_NE(m.EngineHighSource(), oldHigh);
    EXPECT_TRUE(m.EngineHighSource()->IsPlaying());
}

// The race and the screens raise their cues through shared access points without holding the
// manager, so those must reach it while it lives and do nothing afterwards.
TEST_F(SoundManagerTest, RaceAndScreenCuesReachTheManagerWhileItLives) {
    SoundManager& m = Make();
    m.MuteMusic();
    RaceSounds::Current().OnCoinPickup();
    EXPECT_TRUE(Sounds(Hear(0.1f), PICKUP_HZ));
    ScreenSounds::MenuClick().Invoke();
    EXPECT_TRUE(Sounds(Hear(0.1f), EFFECT_HZ));
    // Lets the 0.5 s click run out, so that the silence checked below cannot be spoiled by its
    // tail.
    Hear(0.5f);
    world->Destroy(m.Object());
    StepFrames(1);
    RaceSounds::Current().OnCrash();
    ScreenSounds::MenuClick().Invoke();
    EXPECT_FALSE(Sounds(Hear(0.1f), EFFECT_HZ)) << "once the manager is gone the cues are silent";
}

// Runs through the cues with no clips, mixer or snapshots set. A record without a clip must not
// take a source, so the pool stays empty and the source getters return null.
TEST_F(SoundManagerTest, RecordsWithoutClipsPlayNothingAndNothingBreaks) {
    SoundManager& m = Make(false);
    m.OnMenuMusic();
    m.MenuMusicFade();
    m.OnPreraceMusic();
    m.OnCountDown();
    m.OnGameMusic();
    m.OnBikeStart();
    // Alternates ground, air and ground, so both branches of the engine code and the changes
    // between them run without sources.
    for (int i = 0; i < 3; ++i) m.OnBikeDrive(0.3f, i % 2 == 0, true, false);
    m.OnCoinEject();
    m.OnCrash();
    m.OnFinishRace();
    m.OnShowWinnerList();
    m.OnHideWinnerList();
    m.PauseSFX();
    m.ResumeSFX();
    m.MuteSFX();
    m.MuteMusic();
    m.StopAllAudio();
    // Half a second, longer than the 0.3 s delay of the coin eject, so a pickup still waiting
    // would come due before the checks.
    StepFrames(30);
    EXPECT_TRUE(m.AudioSources().empty());
    EXPECT_EQ(m.MusicSource(), nullptr);
    EXPECT_EQ(m.EngineHighSource(), nullptr);
}

}  // namespace
