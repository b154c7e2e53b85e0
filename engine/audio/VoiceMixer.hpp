#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

// 16-bit frames a voice reads. Whoever hands them over keeps them alive, unchanged, until the voice
// lets go of them (a new buffer, an empty queue, or the voice released). Without samples the voice
// only keeps time: the silent device plays clips by their length alone.
struct PcmView {
    const int16_t* samples = nullptr;
    size_t frames = 0;
    int channels = 1;
    int sampleRate = 0;
};

// The engine's own mix: a fixed set of voices, each playing one buffer (looping or not) or a queue
// of streamed pieces, resampled to the output rate by its pitch and scaled by its gain, added into
// interleaved stereo floats. The game thread drives the voices; the audio thread calls Mix. One
// lock guards both sides and is held only for the few steps of a call, or one Mix; nothing here
// allocates, reads a file or waits on anything else while holding it.
class VoiceMixer {
public:
    // Voice 0 is none; voices are 1..maxVoices.
    using VoiceId = uint32_t;
    enum class VoiceState : uint8_t { Initial, Playing, Paused, Stopped };
    // Streamed pieces a voice holds at once.
    static constexpr size_t MAX_QUEUED = 8;
    // A centred mono voice sounds at this gain in each speaker (about -4.5 dB): the level every
    // sound of the game was set against.
    static constexpr float MONO_PAN_GAIN = 0.5956f;
    // Gain changes glide over this many output frames, so a volume step never clicks.
    static constexpr int GAIN_RAMP_FRAMES = 256;

    VoiceMixer(int outputRate, int maxVoices);

    [[nodiscard]] int OutputRate() const { return outputRate; }

    // A free voice, stopped, at gain 1 and pitch 1, not looping; 0 when every voice is taken.
    VoiceId Acquire();
    void Release(VoiceId voice);

    // Stops the voice and sets what it plays; an empty view plays nothing.
    void SetBuffer(VoiceId voice, PcmView buffer);
    void SetLooping(VoiceId voice, bool isLooping);
    void SetPitch(VoiceId voice, float pitch);
    void SetGain(VoiceId voice, float gain);

    // From Initial or Stopped starts at the beginning; from Paused goes on; while Playing starts over.
    void Play(VoiceId voice);
    void Pause(VoiceId voice);
    // Every queued piece counts as played.
    void Stop(VoiceId voice);
    // Back to the beginning, Initial, nothing played.
    void Rewind(VoiceId voice);
    [[nodiscard]] VoiceState State(VoiceId voice) const;
    // Frames into the buffer, or into the queue counted from its oldest piece (played ones too).
    [[nodiscard]] double OffsetFrames(VoiceId voice) const;

    // Adds a piece to the end of the voice's queue; false when the queue is full.
    bool Queue(VoiceId voice, PcmView piece);
    // Nothing follows what is queued: running out of it is the end, not an underrun.
    void MarkQueueEnd(VoiceId voice);
    // Takes the pieces played to their end off the front of the queue and says how many.
    size_t UnqueuePlayed(VoiceId voice);
    // Times a playing queue ran out before its next piece was queued.
    [[nodiscard]] uint64_t Underruns() const;

    // Adds every playing voice into `interleavedStereo` (two floats a frame).
    void Mix(std::span<float> interleavedStereo);
    // Moves every playing voice on by `frames` without making sound.
    void Advance(size_t frames);

private:
    struct Voice {
        bool isInUse = false;
        VoiceState state = VoiceState::Stopped;
        bool isLooping = false;
        float pitch = 1;
        float gain = 1;
        float appliedGain = 1;
        PcmView buffer;
        // The queue: pieces [0, queued), the first `played` of them played to their end.
        std::array<PcmView, MAX_QUEUED> queue{};
        size_t queued = 0;
        size_t played = 0;
        bool isQueueEnded = false;
        // Frame within the buffer, or within queue[played].
        double position = 0;
    };

    [[nodiscard]] Voice& At(VoiceId voice);
    [[nodiscard]] const Voice& At(VoiceId voice) const;
    // The piece a voice is in now; nullptr when it has nothing left.
    static const PcmView* Current(const Voice& voice);
    static void Start(Voice& voice);
    // Steps a playing voice past the pieces its position has left behind (looping or ending);
    // false when it has come to its end.
    bool MoveOnFromEnds(Voice& voice);
    // Mixes (or, with no output, only moves on) one voice for `frames` frames.
    void Run(Voice& voice, float* out, size_t frames);

    int outputRate;
    std::vector<Voice> voices;
    uint64_t underruns = 0;
    mutable std::mutex lock;
};
