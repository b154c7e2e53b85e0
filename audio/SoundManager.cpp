/*
 * Plays the game's sounds through a pool of audio sources and keeps the music, the engine layers
 * and the mutes in step with the race and the menus. Awake fills the sound records, then Start
 * begins the menu music, applies the saved mutes and volumes, and subscribes to the race and
 * screen events that drive the rest. Nearly all sounds go through PlayClip, which takes a source
 * from the pool. The music and the three engine layers hold on to their sources, so their volume
 * and clip can be changed while they play.
 */
#include "audio/SoundManager.hpp"

#include "engine/audio/AudioMixerGroup.hpp"
#include "base/PlayerSettings.hpp"

#include "audio/GameSoundSet.hpp"
#include "career/SaveSystem.hpp"
#include "base/ScreenSounds.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioMixerSnapshot.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"
#include "engine/sequence/SequenceRunner.hpp"

namespace {

// Callers pass a growing time as t, so it is clamped: with t / 5 after 10 seconds the raw factor
// is 2, and the result stays at the target.
float LerpClamped(float from, float to, float t) { return Math::Lerp(from, to, Math::Clamp01(t)); }

}  // namespace

SoundManager::SoundManager(Records recordSource) : records(recordSource) {}

// Fills the records before Start reads them. With another record source they are left as they are.
void SoundManager::Awake() {
    if (records == Records::GameSoundSet) GameSoundSet::Author(*this);
}

// Sets the two player groups only, which lie above the groups the snapshots move, so a volume
// change leaves the current mix alone. Without a mixer there is nothing to set.
void SoundManager::ApplyPlayerVolumes() {
    if (!mixer) return;
    if (const auto group = mixer->FindGroup(PLAYER_MUSIC_GROUP)) group->SetVolume(PlayerSettings::GainOf(PlayerSettings::MusicVolumeSteps()));
    if (const auto group = mixer->FindGroup(PLAYER_EFFECTS_GROUP)) {
        group->SetVolume(PlayerSettings::GainOf(PlayerSettings::EffectsVolumeSteps()));
    }
}

void SoundManager::Start() {
    // OnShowWinnerList sets the record's volume to 0, so the authored value is kept here for
    // RestoreIdleVolume.
    idleAuthoredVolume = bikeDriveIdleSound.volume;
    // The check is on the race soundtrack although the menu one plays: a set without race music
    // is a set without music.
    if (!soundtrack.clips.empty()) musicSource = PlayClip(menuSoundtrack);
    const SaveState& state = SaveSystem::Instance().GetState();
    // Runs after the music has started, since muting works on sources that exist; SetEffectsMuted
    // leaves the music's own mute as it was.
    if (!state.SOUNDFX) MuteSFX();
    if (!state.MUSIC) MuteMusic();
    // VolumesChanged only reports later changes, so the stored volumes are applied once here.
    ApplyPlayerVolumes();
    GetWorld().DontDestroyOnLoad(Object());
    raceSounds = std::make_unique<RaceSoundBridge>(*this);
    RaceSounds::SetCurrent(raceSounds.get());
    ScreenSounds::MenuClick().Add(*this, &SoundManager::OnMenuClick);
    ScreenSounds::PanelIn().Add(*this, &SoundManager::OnUIPanelIn);
    ScreenSounds::PanelOut().Add(*this, &SoundManager::OnUIPanelOut);
    ScreenSounds::MenuMusic().Add(*this, &SoundManager::OnMenuMusic);
    PlayerSettings::VolumesChanged().Add(*this, &SoundManager::ApplyPlayerVolumes);
}

void SoundManager::OnDestroy() {
    // The bridge is made in Start, so without it there are no subscriptions to undo.
    if (!raceSounds) return;
    // Another manager may have set its own bridge since; only this one's is taken out, before it
    // is destroyed along with the manager.
    if (&RaceSounds::Current() == raceSounds.get()) RaceSounds::SetCurrent(nullptr);
    ScreenSounds::MenuClick().Remove(*this, &SoundManager::OnMenuClick);
    ScreenSounds::PanelIn().Remove(*this, &SoundManager::OnUIPanelIn);
    ScreenSounds::PanelOut().Remove(*this, &SoundManager::OnUIPanelOut);
    ScreenSounds::MenuMusic().Remove(*this, &SoundManager::OnMenuMusic);
    PlayerSettings::VolumesChanged().Remove(*this, &SoundManager::ApplyPlayerVolumes);
}

void SoundManager::Update() {
    // Snapshots move on real time, so the mix settles while the game is paused too.
    if (mixer) mixer->Advance(GetTime().unscaledDeltaTime);
}

// Plays one of the record's clips on a pooled source and returns that source, or null when there
// is no clip to play. With RECORD_VOLUME the record decides the volume: a volume of 0.7 and a
// drawn scale of 0.9 give 0.63. Another value is used as given, as with the engine layers, which
// start at 0.
AudioSource* SoundManager::PlayClip(const Sound& sound, float volume) {
    if (sound.clips.empty()) return nullptr;
    const int clipIndex = sound.randomizeClips ? clipDraws.Range(0, static_cast<int>(sound.clips.size())) : 0;
    const auto& clip = sound.clips[static_cast<size_t>(clipIndex)];
    if (!clip) return nullptr;
    AudioSource* source = TakeFreeSource();
    // A pooled source still has the settings of its last sound, so they are put back to neutral
    // first. Without this a record with no mixer group would play through the previous sound's
    // group.
    source->SetVolume(1);
    source->SetLoop(false);
    source->SetOutputGroup(nullptr);
    source->SetPitch(1);
    if (sound.mixerGroup) source->SetOutputGroup(sound.mixerGroup);
    source->SetPitch(sound.randomizePitch ? clipDraws.Range(sound.lowPitchRange, sound.highPitchRange) : 1.f);
    source->SetClip(clip);
    source->SetLoop(sound.loop);
    // Every source started here follows the effects setting; the music source is set apart after.
    source->SetMute(sfxMuted);
    float played = volume;
    if (volume == RECORD_VOLUME) {
        played = sound.volume * (sound.randomizeVolume ? clipDraws.Range(sound.lowVolumeScale, sound.highVolumeScale) : 1.f);
    }
    source->SetVolume(played);
    source->Play();
    return source;
}

// Prefers an idle source, then adds one while the pool is below MAX_POOLED_SOURCES, and at the
// limit takes back the one handed out longest ago. The value audioSources.size() in oldest means
// that no candidate was found; the pool then grows past the limit rather than drop the request.
AudioSource* SoundManager::TakeFreeSource() {
    size_t oldest = audioSources.size();
    for (size_t i = 0; i < audioSources.size(); ++i) {
        AudioSource* source = audioSources[i].Get();
        // A paused source is taken up again by ResumeSFX, and the music and engine layers keep
        // their roles even while stopped, so none of them is handed out.
        if (!source || IsReserved(*source)) continue;
        if (!source->IsPlaying() && !source->IsPaused()) return HandOut(i);
        if (oldest == audioSources.size() || handedOutAt[i] < handedOutAt[oldest]) oldest = i;
    }
    // With stamps 7, 3 and 9 the source stamped 3 is cut off and used again.
    if (audioSources.size() >= MAX_POOLED_SOURCES && oldest < audioSources.size()) {
        audioSources[oldest].Get()->Stop();
        return HandOut(oldest);
    }
    AudioSource& added = Object().AddComponent<AudioSource>();
    // Both lists share one index, so they must grow together and be cleared together.
    audioSources.emplace_back(added);
    handedOutAt.push_back(0);
    return HandOut(audioSources.size() - 1);
}

AudioSource* SoundManager::HandOut(size_t index) {
    // The counter only rises, so a lower stamp means an earlier hand-out.
    handedOutAt[index] = ++handedOut;
    return audioSources[index].Get();
}

bool SoundManager::IsReserved(const AudioSource& source) const {
    return &source == musicSource.Get() || &source == engineIdleSource.Get() || &source == engineHighSource.Get() ||
           &source == engineAirSource.Get();
}

// Changes the piece on the existing music source, which keeps its mute and mixer group. If the
// target is already loaded nothing happens, so repeated calls do not restart it.
void SoundManager::SwitchMusic(const Sound& target) {
    AudioSource* music = musicSource.Get();
    if (!music || !music->Clip() || target.clips.empty()) return;
    if (music->Clip() == target.clips.front()) return;
    // A fade left running would go on lowering the new piece and then stop it. It is cancelled
    // before the volume is set, as cancelling puts the old volume back.
    CancelMusicFade();
    music->SetClip(target.clips.front());
    music->SetVolume(target.volume);
    music->Play();
}

// A fade that ran to its end leaves its id in musicFade, so the id alone does not prove that it is
// still running.
bool SoundManager::IsMusicFading() const { return musicFade != 0 && GetWorld().Sequences().IsRunning(musicFade); }

// A stopped sequence never reaches its own last lines, so the volume it would have restored is
// restored here.
void SoundManager::CancelMusicFade() {
    if (!IsMusicFading()) return;
    StopSequence(musicFade);
    musicFade = 0;
    if (AudioSource* music = musicSource.Get()) music->SetVolume(musicFadeStartVolume);
}

void SoundManager::RestoreIdleVolume() { bikeDriveIdleSound.volume = idleAuthoredVolume; }

// The layers are turned down but keep playing. OnBikeDrive starts a layer only when it has no
// source, so a stopped one would stay silent in the next ride.
void SoundManager::SilenceEngine() {
    for (const Ref<AudioSource>* layer : {&engineIdleSource, &engineAirSource, &engineHighSource}) {
        if (AudioSource* source = layer->Get()) source->SetVolume(0);
    }
}

void SoundManager::OnMenuMusic() {
    raceStarted = false;
    // The high layer keeps its last volume after the finish; nothing drives it in the menus.
    SilenceEngine();
    // A race left during its countdown: its music must not play on into the menus, and the menu
    // piece the countdown stopped starts again.
    if (AudioSource* prerace = preraceMusicSource.Get()) {
        prerace->Stop();
        preraceMusicSource.Reset();
        AudioSource* music = musicSource.Get();
        if (music && !music->IsPlaying() && !menuSoundtrack.clips.empty() && music->Clip() == menuSoundtrack.clips.front()) {
            CancelMusicFade();
            music->SetVolume(menuSoundtrack.volume);
            music->Play();
        }
    }
    // Replaces the race piece after a race. If the menu piece is already loaded this does nothing,
    // which is why the case above has to restart it itself.
    SwitchMusic(menuSoundtrack);
}

void SoundManager::MenuMusicFade() {
    // A second call while the music fades would remember a half-faded volume as the one to restore.
    if (IsMusicFading() || !musicSource) return;
    musicFade = StartSequence(FadeMusicOut());
}

// Fades in a straight line over MUSIC_FADE_SECONDS: from 0.6 the volume is 0.3 halfway through. It
// uses unscaled time, so it also runs while the game is paused, and looks the source up again each
// frame because it may be gone after a wait.
Sequence SoundManager::FadeMusicOut() {
    musicFadeStartVolume = musicSource->Volume();
    const float startVolume = musicFadeStartVolume;
    while (AudioSource* music = musicSource.Get()) {
        if (music->Volume() <= 0) break;
        music->SetVolume(music->Volume() - startVolume * GetTime().unscaledDeltaTime / MUSIC_FADE_SECONDS);
        co_await WaitFrame{};
    }
    if (AudioSource* music = musicSource.Get()) {
        music->Stop();
        // The source is silent and stopped by now; with its volume restored, the next Play is
        // heard.
        music->SetVolume(startVolume);
    }
}

void SoundManager::OnPreraceMusic() {
    raceStarted = true;
    RestoreIdleVolume();
    AudioSource* music = musicSource.Get();
    // With the race piece still loaded from the race before, the music carries on and no countdown
    // piece is laid over it.
    if (music && !soundtrack.clips.empty() && music->Clip() == soundtrack.clips.front()) return;
    // After a retry the menu music is playing again; two pieces at once would clash.
    if (music && music->IsPlaying()) {
        CancelMusicFade();
        music->Stop();
    }
    preraceMusicSource = PlayClip(preraceMusic);
}

void SoundManager::OnCountDown() { PlayClip(countDownSound); }

void SoundManager::OnGameMusic() {
    raceStarted = true;
    RestoreIdleVolume();
    if (AudioSource* prerace = preraceMusicSource.Get()) {
        prerace->Stop();
        // Once stopped it is an ordinary free source; holding on would stop its next sound.
        preraceMusicSource.Reset();
    }
    // Also starts the music source again after OnPreraceMusic stopped it, because loading another
    // clip plays it.
    SwitchMusic(soundtrack);
}

void SoundManager::OnBikeStart() { PlayClip(bikeDriveStartSound); }

// Blends the idle, high and air layers by throttle, ground contact and the time since either last
// changed. A crashed bike is ignored, so the silence set by OnCrash holds until the ride goes on.
void SoundManager::OnBikeDrive(float volume, bool isGrounded, bool inputDown, bool isCrashed) {
    if (isCrashed) return;
    if (inputDown == currentInput && isGrounded == currentIsGrounded) {
        timeSinceLastStateChange += GetTime().deltaTime;
    } else {
        // At time 0 the blends below have factor 0, so they start from the present volumes without
        // a jump.
        timeSinceLastStateChange = 0;
        currentInput = inputDown;
        currentIsGrounded = isGrounded;
    }
    // Layers start silent and are then driven by volume alone. PlayClip gives null for a record
    // without clips, hence the checks on each layer below.
    if (!engineAirSource) engineAirSource = PlayClip(bikeDriveAirSound, 0);
    if (!engineIdleSource) engineIdleSource = PlayClip(bikeDriveIdleSound, 0);
    if (!engineHighSource) engineHighSource = PlayClip(bikeDriveHighSound, 0);
    AudioSource* idle = engineIdleSource.Get();
    AudioSource* high = engineHighSource.Get();
    AudioSource* air = engineAirSource.Get();
    const float t = timeSinceLastStateChange;

    // Throttle held: the idle layer fades out, and either the high layer on the ground or the air
    // layer in flight takes over.
    if (volume > 0 && inputDown) {
        if (idle) idle->SetVolume(LerpClamped(idle->Volume(), 0, t / 5));
        if (isGrounded) {
            if (air) air->SetVolume(LerpClamped(air->Volume(), 0, t));
            if (high) {
                high->SetVolume(volume);
                high->SetPitch(LerpClamped(high->Pitch(), 1, t / 1.5f));
            }
            return;
        }
        if (high) high->SetVolume(LerpClamped(high->Volume(), 0, t / 1.5f));
        if (air) {
            air->SetVolume(LerpClamped(air->Volume(), 0.5f, t));
            // The air pitch follows its volume: 0.8 at volume 0, rising to 1 at volume 0.5.
            air->SetPitch(1 - (0.5f - air->Volume()) / 2.5f);
        }
        // The high layer's pitch climbs while it is faded out, so after landing it falls from up
        // to 1.2 back to 1.
        if (high) high->SetPitch(LerpClamped(high->Pitch(), 1.2f, t));
        return;
    }
    float airVolume = 0;
    if (air) {
        air->SetVolume(LerpClamped(air->Volume(), 0, t * 0.5f));
        air->SetPitch(1 - (0.5f - air->Volume()) * 0.25f);
        airVolume = air->Volume();
    }
    if (high) high->SetVolume(isGrounded ? volume : LerpClamped(high->Volume(), 0, t * 2));
    // The idle layer gives way to what is left of the air layer: 0.45 less 0.2 plays at 0.25.
    if (idle) idle->SetVolume(bikeDriveIdleSound.volume - airVolume);
}

void SoundManager::OnSpeedBoost() { PlayClip(speedBoost); }

void SoundManager::OnLanding() { PlayClip(landingSound); }

void SoundManager::OnCrash() {
    PlayClip(crashSound);
    SilenceEngine();
}

void SoundManager::OnCoinPickup() { PlayClip(coinPickup); }

// The pickup sound follows DELAYED_PICKUP_SECONDS later, from a sequence, so the caller does not
// wait.
void SoundManager::OnCoinEject() {
    PlayClip(coinEject);
    StartSequence(PlayPickupLater());
}

Sequence SoundManager::PlayPickupLater() {
    co_await WaitSeconds(DELAYED_PICKUP_SECONDS);
    PlayClip(coinPickup);
}

void SoundManager::OnUIShoutout() {
    // raceStarted is set by the countdown or race music and cleared at the finish or in the menus;
    // outside that span a shoutout is silent.
    if (raceStarted) PlayClip(uiShoutout);
}

// The high layer is not touched here; the winner list's mix turns the whole engine group down, and
// OnMenuMusic silences what is left.
void SoundManager::OnFinishRace() {
    raceStarted = false;
    PlayClip(bikeDriveStopSound);
    if (AudioSource* idle = engineIdleSource.Get()) idle->SetVolume(0);
    if (AudioSource* air = engineAirSource.Get()) air->SetVolume(0);
}

void SoundManager::OnCrowdCheer(bool big) { PlayClip(big ? crowdCheerBig : crowdCheerSmall); }

void SoundManager::OnShowWinnerList() {
    // The record is changed, not the source, because OnBikeDrive sets the source from it on each
    // coasting frame. The next countdown or race music restores it; OnHideWinnerList does not.
    bikeDriveIdleSound.volume = 0;
    if (WinnerListMixerSnapshot) WinnerListMixerSnapshot->TransitionTo(WINNER_LIST_TRANSITION_SECONDS);
}

void SoundManager::OnHideWinnerList() {
    if (MainMixerSnapshot) MainMixerSnapshot->TransitionTo(MAIN_TRANSITION_SECONDS);
}

void SoundManager::OnWinnerListPlayerAppear() { PlayClip(winnerListPlayerAppear); }

void SoundManager::OnCoinCountUp() { PlayClip(coinCountup); }

void SoundManager::OnCoinExplosion() { PlayClip(coinExplosion); }

void SoundManager::OnMenuClick() { PlayClip(menuClick); }

void SoundManager::OnUpgrade() { PlayClip(menuUpgrade); }

void SoundManager::OnUpgradeCC() { PlayClip(menuUpgradeCC); }

void SoundManager::OnUiStamp() { PlayClip(uiStamp); }

void SoundManager::OnUnlockLevel() { PlayClip(unlockLevel); }

void SoundManager::OnSpinningWheel() { PlayClip(spinningWheel); }

void SoundManager::OnShimmer() { PlayClip(shimmer); }

void SoundManager::OnLootCoins() { PlayClip(lootCoins); }

void SoundManager::OnUIPanelIn() { PlayClip(uiWhooshIn); }

void SoundManager::OnUIPanelOut() { PlayClip(uiWhooshOut); }

void SoundManager::PauseSFX() {
    AudioSource* music = musicSource.Get();
    // The music is never halted, rather than halted and restarted in the same frame.
    for (const Ref<AudioSource>& pooled : audioSources) {
        if (AudioSource* source = pooled.Get(); source && source != music) source->Pause();
    }
    if (music) music->UnPause();
}

void SoundManager::ResumeSFX() {
    for (const Ref<AudioSource>& pooled : audioSources) {
        if (AudioSource* source = pooled.Get()) source->UnPause();
    }
}

// Saves the choice, then mutes the whole pool. The music source is in that pool too, so its mute
// is noted before the loop and put back after it.
void SoundManager::SetEffectsMuted(bool isMuted) {
    SaveState& state = SaveSystem::Instance().GetState();
    state.SOUNDFX = !isMuted;
    SaveSystem::Instance().SetState(state, true);
    AudioSource* music = musicSource.Get();
    const bool isMusicMuted = music && music->IsMuted();
    for (const Ref<AudioSource>& pooled : audioSources) {
        if (AudioSource* source = pooled.Get()) source->SetMute(isMuted);
    }
    // PlayClip reads this, so sounds started later follow the setting as well.
    sfxMuted = isMuted;
    if (music) music->SetMute(isMusicMuted);
}

void SoundManager::SetMusicMuted(bool isMuted) {
    SaveState& state = SaveSystem::Instance().GetState();
    state.MUSIC = !isMuted;
    SaveSystem::Instance().SetState(state, true);
    if (AudioSource* music = musicSource.Get()) music->SetMute(isMuted);
    // Kept apart from the source, because StopAllAudio replaces the source and must mute the new
    // one alike.
    musicMuted = isMuted;
}

void SoundManager::MuteSFX() { SetEffectsMuted(true); }

void SoundManager::UnmuteSFX() { SetEffectsMuted(false); }

void SoundManager::MuteMusic() { SetMusicMuted(true); }

void SoundManager::UnmuteMusic() { SetMusicMuted(false); }

// Destroys every pooled source and starts over with the menu music alone. The fade is cancelled
// first, while the source it works on still exists.
void SoundManager::StopAllAudio() {
    CancelMusicFade();
    for (const Ref<AudioSource>& pooled : audioSources) {
        if (AudioSource* source = pooled.Get()) {
            source->Stop();
            // Out of the pool nothing would ever use it again.
            GetWorld().Destroy(*source);
        }
    }
    audioSources.clear();
    handedOutAt.clear();
    // The next race starts with fresh engine layers and its own countdown music.
    engineIdleSource.Reset();
    engineHighSource.Reset();
    engineAirSource.Reset();
    preraceMusicSource.Reset();
    musicSource.Reset();
    if (!soundtrack.clips.empty()) {
        musicSource = PlayClip(menuSoundtrack);
        // PlayClip gave the new source the effects mute, so the music's own setting replaces it
        // here.
        if (AudioSource* music = musicSource.Get()) music->SetMute(musicMuted);
    }
}
