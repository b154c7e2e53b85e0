#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.hpp"

class AudioClip;
class AudioMixerGroup;
class AudioStream;

// Plays one clip at a time on its object: volume, pitch, looping, mute, an output group, and
// play / stop / pause. A source keeps its settings and state even when no sound card is there.
// A streamed clip is decoded ahead for the device from Update, once a frame.
class AudioSource : public Component {
public:
    static constexpr float MIN_PITCH = 0.05f;
    static constexpr float MAX_PITCH = 4.f;

    AudioSource();
    ~AudioSource() override;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Changing the clip stops the source.
    void SetClip(std::shared_ptr<const AudioClip> newClip);
    [[nodiscard]] const std::shared_ptr<const AudioClip>& Clip() const { return clip; }
    // 0..1; values outside are clamped, so a negative volume is silence.
    void SetVolume(float newVolume);
    [[nodiscard]] float Volume() const { return volume; }
    // Playback speed and pitch together, 1 = as recorded; clamped to [MIN_PITCH, MAX_PITCH].
    void SetPitch(float newPitch);
    [[nodiscard]] float Pitch() const { return pitch; }
    void SetLoop(bool isLooping);
    [[nodiscard]] bool IsLooping() const { return loop; }
    // Silences the source without changing its volume or its playback.
    void SetMute(bool isMuted);
    [[nodiscard]] bool IsMuted() const { return mute; }
    // The mixer group whose volume scales this source; nullptr for none.
    void SetOutputGroup(std::shared_ptr<AudioMixerGroup> group);
    [[nodiscard]] const std::shared_ptr<AudioMixerGroup>& OutputGroup() const { return outputGroup; }

    // Starts the clip from its beginning (also when playing or paused); nothing without a clip.
    void Play();
    void Stop();
    // Halts a playing source where it is; UnPause goes on from there.
    void Pause();
    void UnPause();
    // True from Play until Stop, Pause or the end of a clip that does not loop. The global pause
    // does not change it: a source held by it is still playing.
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsPaused() const { return state == State::Paused; }
    // Position in the clip in seconds.
    [[nodiscard]] float TimeSeconds() const;

    // The volume the device applies: 0 when muted, else volume × the group's volume.
    [[nodiscard]] float EffectiveGain() const;

    // Tops up the queue of a streamed clip.
    void Update() override;
    void OnDisable() override;

private:
    friend class AudioDevice;

    enum class State : uint8_t { Stopped, Playing, Paused };

    // The device's voice, taken on first use and again on a new device; 0 when there is none.
    uint32_t Handle() const;
    [[nodiscard]] bool HasLiveHandle() const;
    void ReleaseHandle();
    void ApplyGain();
    // The device's view of a playing source: whether its voice is still going.
    bool IsDeviceSourceRunning() const;
    // The global pause changed.
    void HoldForGlobalPause(bool isPaused);
    // Plays a halted voice on from where it is.
    void ResumeDevice();
    [[nodiscard]] bool IsStreaming() const;
    // The stream for the clip, made on first need; nullptr when the clip plays whole.
    AudioStream* Stream();
    void FeedStream();
    // Takes the stream's pieces off the voice and lets them go.
    void DropStream();

    std::shared_ptr<const AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> outputGroup;
    // Only while a streamed clip is set and the device source lives.
    mutable std::unique_ptr<AudioStream> stream;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    // A one-shot clip ends on the device; the state learns it when next asked.
    mutable State state = State::Stopped;
    mutable uint32_t handle = 0;
    mutable uint64_t handleGeneration = 0;
    mutable float appliedGain = -1;
};
