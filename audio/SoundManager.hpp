#pragma once

#include <string_view>

#include <memory>
#include <vector>

#include "audio/RaceSoundBridge.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/RandomStream.hpp"
#include "engine/core/Ref.hpp"
#include "engine/sequence/Sequence.hpp"
#include "base/Singleton.hpp"

class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioMixerSnapshot;

// The game's one audio facade. Other code reports a game event (On...) and the manager decides
// what plays, how loud and at what pitch, on a pooled source on its own object. It also owns the
// music and the switch between pieces, the three-layer engine sound of the player's bike, the
// effects and music mute settings (kept in the save state), pausing effects under menus, and the
// ducked mix of the result screens. It survives scene loads.
class SoundManager : public Singleton<SoundManager> {
public:
    static constexpr std::string_view PLAYER_MUSIC_GROUP = "PlayerMusic";
    static constexpr std::string_view PLAYER_EFFECTS_GROUP = "PlayerEffects";

    // One game sound: its candidate clips and how they play.
    struct Sound {
        // The first is played unless randomizeClips picks one.
        std::vector<std::shared_ptr<const AudioClip>> clips;
        std::shared_ptr<AudioMixerGroup> mixerGroup;
        bool loop = false;
        // Playing volume 0..1 unless the caller gives one.
        float volume = 1;
        bool randomizeClips = false;
        bool randomizePitch = false;
        float lowPitchRange = 0.95f;
        float highPitchRange = 1.05f;
        // The record's volume is scaled by a draw between these each time it plays at its own
        // volume, so a sound heard again and again is not the same loudness every time.
        bool randomizeVolume = false;
        float lowVolumeScale = 1;
        float highVolumeScale = 1;
    };

    // Where the records come from: the game's own sound set (what a placed or accessor-made
    // manager uses), or whoever made the manager fills them in before its first frame.
    enum class Records { GameSoundSet, Authored };

    explicit SoundManager(Records records = Records::GameSoundSet);

    // The mix the records' groups and both snapshots belong to; advanced every frame.
    std::shared_ptr<AudioMixer> mixer;
    // The normal mix, and the ducked one while result and reward screens show; either may be absent.
    std::shared_ptr<AudioMixerSnapshot> MainMixerSnapshot;
    std::shared_ptr<AudioMixerSnapshot> WinnerListMixerSnapshot;

    Sound soundtrack;
    Sound menuSoundtrack;
    Sound preraceMusic;
    Sound coinPickup;
    Sound coinEject;
    Sound coinCountup;
    Sound coinExplosion;
    Sound crashSound;
    Sound bikeDriveIdleSound;
    Sound bikeDriveHighSound;
    Sound bikeDriveAirSound;
    Sound bikeDriveStartSound;
    Sound bikeDriveStopSound;
    Sound countDownSound;
    Sound landingSound;
    Sound menuClick;
    Sound menuUpgrade;
    Sound menuUpgradeCC;
    Sound speedBoost;
    Sound winnerListPlayerAppear;
    Sound spinningWheel;
    Sound uiStamp;
    Sound uiWhooshIn;
    Sound uiWhooshOut;
    Sound uiShoutout;
    Sound crowdCheerBig;
    Sound crowdCheerSmall;
    Sound lootCoins;
    Sound unlockLevel;
    Sound shimmer;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnMenuMusic();
    void MenuMusicFade();
    void OnPreraceMusic();
    void OnCountDown();
    void OnGameMusic();
    void OnBikeStart();
    // Every frame for the player's bike; `volume` is its speed over its top speed, times 0.5.
    void OnBikeDrive(float volume, bool isGrounded, bool inputDown, bool isCrashed);
    void OnSpeedBoost();
    void OnLanding();
    void OnCrash();
    void OnCoinPickup();
    void OnCoinEject();
    void OnUIShoutout();
    void OnFinishRace();
    void OnCrowdCheer(bool big);
    void OnShowWinnerList();
    void OnHideWinnerList();
    void OnWinnerListPlayerAppear();
    void OnCoinCountUp();
    void OnCoinExplosion();
    void OnMenuClick();
    void OnUpgrade();
    void OnUpgradeCC();
    void OnUiStamp();
    void OnUnlockLevel();
    void OnSpinningWheel();
    void OnShimmer();
    void OnLootCoins();
    void OnUIPanelIn();
    void OnUIPanelOut();

    // While a menu or popup is open: effects and the engine halt, music plays on.
    void PauseSFX();
    void ResumeSFX();
    void MuteSFX();
    void UnmuteSFX();
    void MuteMusic();
    // The player's music and effects volumes from the settings, onto their mixer groups.
    void ApplyPlayerVolumes();
    void UnmuteMusic();
    [[nodiscard]] bool IsSFXMuted() const { return sfxMuted; }
    [[nodiscard]] bool IsMusicMuted() const { return musicMuted; }
    // The retry button: everything stops, the pool empties, the menu music starts afresh.
    void StopAllAudio();

    // The device has voices for a few dozen sounds at once; a pool this full gives the effect that
    // started longest ago to the new one instead of asking the device for a voice it may not have.
    static constexpr size_t MAX_POOLED_SOURCES = 48;

    [[nodiscard]] const std::vector<Ref<AudioSource>>& AudioSources() const { return audioSources; }
    [[nodiscard]] AudioSource* MusicSource() const { return musicSource.Get(); }
    [[nodiscard]] AudioSource* PreraceMusicSource() const { return preraceMusicSource.Get(); }
    [[nodiscard]] AudioSource* EngineIdleSource() const { return engineIdleSource.Get(); }
    [[nodiscard]] AudioSource* EngineHighSource() const { return engineHighSource.Get(); }
    [[nodiscard]] AudioSource* EngineAirSource() const { return engineAirSource.Get(); }
    [[nodiscard]] float TimeSinceLastStateChange() const { return timeSinceLastStateChange; }
    [[nodiscard]] bool IsRaceStarted() const { return raceStarted; }

private:
    static constexpr float MUSIC_FADE_SECONDS = 1.3f;
    static constexpr float DELAYED_PICKUP_SECONDS = 0.3f;
    static constexpr float WINNER_LIST_TRANSITION_SECONDS = 1.f;
    static constexpr float MAIN_TRANSITION_SECONDS = 3.f;
    // Passed by every event operation: play at the record's own volume.
    static constexpr float RECORD_VOLUME = -1.f;

    // Plays a record on a free pooled source; nullptr when the record has no clip.
    AudioSource* PlayClip(const Sound& sound, float volume = RECORD_VOLUME);
    AudioSource* TakeFreeSource();
    AudioSource* HandOut(size_t index);
    [[nodiscard]] bool IsReserved(const AudioSource& source) const;
    void SwitchMusic(const Sound& target);
    [[nodiscard]] bool IsMusicFading() const;
    // A new piece replaces a fading one: the fade stops and the volume it started from returns.
    void CancelMusicFade();
    // A race begins: the idle layer gets back the volume the results screen took from it.
    void RestoreIdleVolume();
    // Both mute settings are stored in the save state and written at once.
    void SetEffectsMuted(bool isMuted);
    void SetMusicMuted(bool isMuted);
    void SilenceEngine();
    Sequence FadeMusicOut();
    Sequence PlayPickupLater();

    Records records;
    // The race and the screens raise their cues through these; the manager answers while it lives.
    std::unique_ptr<RaceSoundBridge> raceSounds;
    std::vector<Ref<AudioSource>> audioSources;
    // When each pooled source was last handed out, by the count of sources handed out before it.
    std::vector<uint64_t> handedOutAt;
    uint64_t handedOut = 0;
    Ref<AudioSource> musicSource;
    Ref<AudioSource> preraceMusicSource;
    Ref<AudioSource> engineIdleSource;
    Ref<AudioSource> engineHighSource;
    Ref<AudioSource> engineAirSource;
    bool sfxMuted = false;
    bool musicMuted = false;
    bool currentIsGrounded = true;
    bool currentInput = false;
    float timeSinceLastStateChange = 0;
    bool raceStarted = false;
    float idleAuthoredVolume = 1;
    SequenceId musicFade = 0;
    float musicFadeStartVolume = 0;
    // Clip, pitch and level variety is drawn whenever a cue plays, which the frame rate and the menus
    // decide: a stream of the manager's own keeps it from shifting the race's or the career's draws.
    RandomStream clipDraws;
};
