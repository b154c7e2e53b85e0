#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

// Sound as 16-bit mono or stereo frames, handed to the device on first use (and again if the
// device is replaced). Shared by every source that plays it. A clip from a file is decoded only
// when its samples are first needed, so a silent run never decodes; a long one is never decoded
// whole for playing: each source playing it streams it from the file.
class AudioClip {
public:
    // Files at least this long are streamed. Music runs a minute and plays once at a time, so a
    // whole copy of it would be megabytes for nothing; effects last a few seconds, may sound
    // several at once and must start at once, so they share one buffer.
    static constexpr float STREAM_MIN_SECONDS = 7.f;

    // A WAV, OGG or other file libsndfile reads; its header is checked now. A missing or
    // unreadable file logs one line naming it and gives nullptr.
    [[nodiscard]] static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);
    // A clip from interleaved samples, for sounds made in code.
    [[nodiscard]] static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> interleaved,
                                                                int channels, int sampleRate);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    [[nodiscard]] const std::string& Name() const { return name; }
    [[nodiscard]] int Channels() const { return channels; }
    [[nodiscard]] int SampleRate() const { return sampleRate; }
    [[nodiscard]] size_t FrameCount() const { return frameCount; }
    [[nodiscard]] float LengthSeconds() const {
        return static_cast<float>(FrameCount()) / static_cast<float>(sampleRate);
    }
    // A file clip of at least STREAM_MIN_SECONDS: sources play it from the file a little at a time.
    [[nodiscard]] bool IsStreamed() const { return isStreamed; }
    // Decodes the file on first call and keeps that copy for the clip's life; empty if its body
    // turns out unreadable (logged once). Playing never needs it: the device holds its own.
    [[nodiscard]] std::span<const int16_t> Samples() const;

private:
    friend class AudioDevice;
    friend class AudioSource;
    friend class AudioStream;

    AudioClip(std::string clipName, std::vector<int16_t> interleaved, int channelCount, int rate);
    AudioClip(std::string clipName, std::filesystem::path file, size_t frames, int channelCount, int rate);
    // The device's buffer for this clip, made on first use; 0 when it cannot be made, and for a
    // streamed clip on a device that plays sound.
    uint32_t BufferHandle() const;
    void ReleaseHandle() const;
    // On this device sources stream the clip instead of playing its buffer.
    [[nodiscard]] bool PlaysFromStream() const;
    // The whole file decoded; empty (and reported once) when it cannot be.
    std::vector<int16_t> Decode() const;

    std::string name;
    // Empty for clips made from samples.
    std::filesystem::path path;
    // Made from samples, or decoded because Samples() was asked for.
    mutable std::vector<int16_t> samples;
    mutable size_t frameCount;
    int channels;
    int sampleRate;
    bool isStreamed = false;
    // The file's body turned out unreadable after its header was checked: reported once, now silent.
    mutable bool isUnreadable = false;
    mutable uint32_t buffer = 0;
    mutable uint64_t bufferGeneration = 0;
};
