#include "engine/audio/AudioSource.hpp"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioMixerGroup.hpp"
#include "engine/audio/AudioStream.hpp"
#include "engine/audio/VoiceMixer.hpp"
#include "engine/core/Log.hpp"

namespace {

using VoiceState = VoiceMixer::VoiceState;

}  // namespace

// The device tracks the source by address, so the object has to stay in place until it is
// destroyed.
AudioSource::AudioSource() { AudioDevice::Track(*this); }

AudioSource::~AudioSource() {
    ReleaseHandle();
    AudioDevice::Untrack(*this);
}

uint32_t AudioSource::Handle() const {
    if (HasLiveHandle()) return handle;
    handle = 0;
    // Its pieces were let go of with the older device's voice.
    stream.reset();
    AudioDevice::EnsureOpen();
    VoiceMixer* mixer = AudioDevice::Mixer();
    if (!mixer) return 0;
    const VoiceMixer::VoiceId made = mixer->Acquire();
    if (made == 0) {
        static bool isReported = false;
        if (!isReported) Log::Error("audio: the device has no more voices; further sounds stay silent");
        isReported = true;
        return 0;
    }
    // A stream loops by reading its file from the start again; looping its queue would replay it.
    mixer->SetLooping(made, loop && !IsStreaming());
    mixer->SetPitch(made, pitch);
    const float gain = EffectiveGain();
    mixer->SetGain(made, gain);
    if (clip) mixer->SetBuffer(made, clip->DeviceBuffer());
    handle = made;
    handleGeneration = AudioDevice::Generation();
    appliedGain = gain;
    return handle;
}

void AudioSource::ReleaseHandle() {
    // A handle from an older device died with it; the source itself just stops. The voice goes
    // before the stream whose pieces it reads.
    if (HasLiveHandle()) {
        if (VoiceMixer* mixer = AudioDevice::Mixer()) mixer->Release(handle);
    }
    stream.reset();
    handle = 0;
    state = State::Stopped;
}

bool AudioSource::HasLiveHandle() const {
    return handle != 0 && handleGeneration == AudioDevice::Generation() && AudioDevice::Mixer();
}

bool AudioSource::IsStreaming() const { return clip && clip->PlaysFromStream(); }

// Gives nullptr until a live handle exists, which is why Play calls Handle first.
AudioStream* AudioSource::Stream() {
    if (!HasLiveHandle() || !IsStreaming()) return nullptr;
    if (!stream) stream = std::make_unique<AudioStream>(clip);
    return stream.get();
}

void AudioSource::FeedStream() {
    if (!stream || state == State::Stopped || !HasLiveHandle()) return;
    // A paused source is still refilled, but the last argument is then false, as it is during the
    // global pause.
    stream->Refill(handle, loop, state == State::Playing && !AudioDevice::IsPaused());
}

void AudioSource::DropStream() {
    if (!stream) return;
    // The voice lets go of the stream's pieces before they go.
    if (HasLiveHandle()) AudioDevice::Mixer()->SetBuffer(handle, {});
    stream.reset();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> newClip) {
    Stop();
    DropStream();
    // The voice moves to the new clip's samples before the old clip may go.
    const std::shared_ptr<const AudioClip> old = std::exchange(clip, std::move(newClip));
    if (HasLiveHandle()) {
        VoiceMixer* mixer = AudioDevice::Mixer();
        mixer->SetBuffer(handle, clip ? clip->DeviceBuffer() : PcmView{});
        mixer->SetLooping(handle, loop && !IsStreaming());
    }
}

void AudioSource::SetVolume(float newVolume) {
    volume = std::clamp(newVolume, 0.f, 1.f);
    ApplyGain();
}

void AudioSource::SetPitch(float newPitch) {
    const float clamped = std::clamp(newPitch, MIN_PITCH, MAX_PITCH);
    if (clamped == pitch) return;
    pitch = clamped;
    if (HasLiveHandle()) AudioDevice::Mixer()->SetPitch(handle, pitch);
}

void AudioSource::SetLoop(bool isLooping) {
    if (loop == isLooping) return;
    loop = isLooping;
    if (HasLiveHandle() && !IsStreaming()) AudioDevice::Mixer()->SetLooping(handle, loop);
}

void AudioSource::SetMute(bool isMuted) {
    mute = isMuted;
    ApplyGain();
}

void AudioSource::SetOutputGroup(std::shared_ptr<AudioMixerGroup> group) {
    outputGroup = std::move(group);
    ApplyGain();
}

// Muting leaves volume untouched, so unmuting brings back the old gain.
float AudioSource::EffectiveGain() const {
    if (mute) return 0;
    return volume * (outputGroup ? outputGroup->EffectiveVolume() : 1.f);
}

void AudioSource::ApplyGain() {
    if (!HasLiveHandle()) return;
    const float gain = EffectiveGain();
    // Set every frame by the engine sound; the mixer is not asked when nothing changed.
    if (gain == appliedGain) return;
    appliedGain = gain;
    AudioDevice::Mixer()->SetGain(handle, gain);
}

void AudioSource::Play() {
    if (!clip) return;
    const uint32_t voice = Handle();
    state = State::Playing;
    if (voice == 0) return;
    VoiceMixer& mixer = *AudioDevice::Mixer();
    mixer.Rewind(voice);
    if (AudioStream* feed = Stream()) feed->Restart(voice, loop);
    if (!AudioDevice::IsPaused()) mixer.Play(voice);
}

void AudioSource::Stop() {
    state = State::Stopped;
    if (HasLiveHandle()) AudioDevice::Mixer()->Stop(handle);
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    state = State::Paused;
    if (HasLiveHandle()) AudioDevice::Mixer()->Pause(handle);
}

void AudioSource::UnPause() {
    if (state != State::Paused) return;
    state = State::Playing;
    // During the global pause only the state changes; HoldForGlobalPause starts the device source
    // when the pause is cleared.
    if (HasLiveHandle() && !AudioDevice::IsPaused()) ResumeDevice();
}

void AudioSource::Update() { FeedStream(); }

bool AudioSource::IsPlaying() const {
    if (state != State::Playing) return false;
    // Comes before the device is asked, since on the silent device sources advance only when time
    // is mixed.
    AudioDevice::KeepTime();
    if (!IsDeviceSourceRunning()) state = State::Stopped;
    return state == State::Playing;
}

bool AudioSource::IsDeviceSourceRunning() const {
    // Without a device a looping source plays on and a one-shot one is over at once.
    if (!HasLiveHandle()) return loop;
    const VoiceState voiceState = AudioDevice::Mixer()->State(handle);
    // A stream that ran dry in a long frame goes on at the next refill.
    if (voiceState == VoiceState::Stopped && stream) return !stream->IsFinished();
    // Initial: started during the global pause; paused: held by it.
    return voiceState != VoiceState::Stopped;
}

float AudioSource::TimeSeconds() const {
    if (!HasLiveHandle() || state == State::Stopped || !clip) return 0;
    if (stream) return stream->TimeSeconds(handle);
    return static_cast<float>(AudioDevice::Mixer()->OffsetFrames(handle) / clip->SampleRate());
}

void AudioSource::ResumeDevice() {
    VoiceMixer& mixer = *AudioDevice::Mixer();
    const VoiceState voiceState = mixer.State(handle);
    if (voiceState == VoiceState::Paused || voiceState == VoiceState::Initial) {
        mixer.Play(handle);
    } else if (voiceState == VoiceState::Stopped) {
        // Only a stream that ran dry before the halt: it starts again on fresh pieces.
        FeedStream();
    }
}

void AudioSource::HoldForGlobalPause(bool isPaused) {
    if (state != State::Playing || !HasLiveHandle()) return;
    if (!isPaused) {
        ResumeDevice();
        return;
    }
    if (AudioDevice::Mixer()->State(handle) != VoiceState::Stopped) {
        AudioDevice::Mixer()->Pause(handle);
    } else if (!IsDeviceSourceRunning()) {
        state = State::Stopped;
    }
}

void AudioSource::OnDisable() { Stop(); }
