/*
 * Plays a clip through an OpenAL source that Play obtains from Handle, and keeps a play state of
 * its own beside the device's. Settings are stored in the object and sent on only while a live
 * handle exists; Handle applies them all to a new one. A streamed clip is fed by an AudioStream
 * that needs regular Update calls, while other clips play their shared buffer. IsPlaying asks the
 * device whether the sound has run out and then marks it Stopped.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>
#include <utility>

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioMixerGroup.hpp"
#include "engine/audio/AudioStream.hpp"
#include "engine/core/Log.hpp"

// The device tracks the source by address, so the object has to stay in place until it is
// destroyed.
AudioSource::AudioSource() { AudioDevice::Track(*this); }

AudioSource::~AudioSource() {
    ReleaseHandle();
    AudioDevice::Untrack(*this);
}

uint32_t AudioSource::Handle() const {
    if (handle != 0 && handleGeneration == AudioDevice::Generation()) return handle;
    handle = 0;
    // Its buffers died with the older device too.
    stream.reset();
    AudioDevice::EnsureOpen();
    if (!alcGetCurrentContext()) return 0;
    alGetError();
    ALuint made = 0;
    alGenSources(1, &made);
    if (alGetError() != AL_NO_ERROR) {
        static bool isReported = false;
        if (!isReported) Log::Error("audio: the device has no more sources; further sounds stay silent");
        isReported = true;
        return 0;
    }
    alSourcei(made, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(made, AL_POSITION, 0, 0, 0);
    // A stream loops by reading its file from the start again; looping its queue would replay it.
    alSourcei(made, AL_LOOPING, loop && !IsStreaming() ? AL_TRUE : AL_FALSE);
    alSourcef(made, AL_PITCH, pitch);
    const float gain = EffectiveGain();
    alSourcef(made, AL_GAIN, gain);
    // A clip that streams on this device gives 0 here, which leaves the source without a fixed
    // buffer so that buffers can be queued on it.
    const uint32_t buffer = clip ? clip->BufferHandle() : 0;
    alSourcei(made, AL_BUFFER, static_cast<ALint>(buffer));
    handle = made;
    handleGeneration = AudioDevice::Generation();
    // Matches what the device was just told, so ApplyGain compares against the new source's real
    // gain.
    appliedGain = gain;
    return handle;
}

void AudioSource::ReleaseHandle() {
    // A handle from an older device died with it; the source itself just stops.
    if (handle != 0 && handleGeneration == AudioDevice::Generation() && alcGetCurrentContext()) {
        ALuint owned = handle;
        alSourceStop(owned);
        alDeleteSources(1, &owned);
    }
    // The device source let go of the stream's buffers as it went.
    stream.reset();
    handle = 0;
    state = State::Stopped;
}

bool AudioSource::HasLiveHandle() const { return handle != 0 && handleGeneration == AudioDevice::Generation(); }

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
    if (HasLiveHandle()) {
        // OpenAL does not let a playing source change its buffer, so it is stopped first. Setting
        // buffer 0 then empties the queue and frees the stream's buffers before the stream goes.
        alSourceStop(handle);
        alSourcei(handle, AL_BUFFER, 0);
    }
    stream.reset();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> newClip) {
    Stop();
    DropStream();
    clip = std::move(newClip);
    if (HasLiveHandle()) {
        const uint32_t buffer = clip ? clip->BufferHandle() : 0;
        alSourcei(handle, AL_BUFFER, static_cast<ALint>(buffer));
        // Set again because it depends on the clip as well as on loop: the new one may stream
        // where the old one did not.
        alSourcei(handle, AL_LOOPING, loop && !IsStreaming() ? AL_TRUE : AL_FALSE);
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
    if (HasLiveHandle()) alSourcef(handle, AL_PITCH, pitch);
}

void AudioSource::SetLoop(bool isLooping) {
    if (loop == isLooping) return;
    loop = isLooping;
    // A streamed clip needs no device call, as FeedStream passes loop along with each refill.
    if (HasLiveHandle() && !IsStreaming()) alSourcei(handle, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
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
    // Set every frame by the engine sound; the device call is skipped when nothing changed.
    if (gain == appliedGain) return;
    appliedGain = gain;
    alSourcef(handle, AL_GAIN, gain);
}

void AudioSource::Play() {
    if (!clip) return;
    const uint32_t source = Handle();
    // Must follow Handle: opening the silent device runs AudioDevice::Close, which sets every
    // tracked source to Stopped. It is set even without a handle, so a looping source counts as
    // playing when there is no device.
    state = State::Playing;
    if (source == 0) return;
    // Puts the source back at its start in the initial state, where it waits if the global pause
    // is on.
    alSourceRewind(source);
    if (AudioStream* feed = Stream()) feed->Restart(source, loop);
    if (!AudioDevice::IsPaused()) alSourcePlay(source);
}

void AudioSource::Stop() {
    state = State::Stopped;
    if (HasLiveHandle()) alSourceStop(handle);
}

void AudioSource::Pause() {
    // IsPlaying is asked instead of the stored state, so a sound that has already ended becomes
    // Stopped and not Paused.
    if (!IsPlaying()) return;
    state = State::Paused;
    if (HasLiveHandle()) alSourcePause(handle);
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
    ALint deviceState = AL_STOPPED;
    alGetSourcei(handle, AL_SOURCE_STATE, &deviceState);
    // A stream that ran dry in a long frame goes on at the next refill.
    if (deviceState == AL_STOPPED && stream) return !stream->IsFinished();
    // Initial: started during the global pause; paused: held by it.
    return deviceState == AL_PLAYING || deviceState == AL_PAUSED || deviceState == AL_INITIAL;
}

float AudioSource::TimeSeconds() const {
    if (!HasLiveHandle() || state == State::Stopped) return 0;
    // The device's own offset covers only the buffers now queued, so the stream has to work out
    // the position in the file.
    if (stream) return stream->TimeSeconds(handle);
    ALfloat seconds = 0;
    alGetSourcef(handle, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioSource::ResumeDevice() {
    ALint deviceState = AL_STOPPED;
    alGetSourcei(handle, AL_SOURCE_STATE, &deviceState);
    if (deviceState == AL_PAUSED || deviceState == AL_INITIAL) {
        alSourcePlay(handle);
    } else if (deviceState == AL_STOPPED) {
        // Only a stream that ran dry before the halt: it starts again on fresh buffers.
        FeedStream();
    }
}

void AudioSource::HoldForGlobalPause(bool isPaused) {
    // The global pause leaves the state at Playing, so a source its owner paused is skipped here
    // and does not start when the global pause ends.
    if (state != State::Playing || !HasLiveHandle()) return;
    if (!isPaused) {
        // AudioDevice::SetPaused clears its flag before this call, so a stream fed from
        // ResumeDevice may start again.
        ResumeDevice();
        return;
    }
    ALint deviceState = AL_STOPPED;
    alGetSourcei(handle, AL_SOURCE_STATE, &deviceState);
    if (deviceState != AL_STOPPED) {
        // A stream that ran dry with more to come stays Playing and is resumed later; a sound that
        // really ended is marked Stopped.
        alSourcePause(handle);
    } else if (!IsDeviceSourceRunning()) {
        state = State::Stopped;
    }
}

void AudioSource::OnDisable() { Stop(); }
