#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

// Sound as 16-bit mono or stereo frames, handed to the device on first use (and again if the
// device is replaced). Shared by every source that plays it. A clip from a file is decoded only
// when its samples are first needed, so a silent run never decodes.
class AudioClip {
public:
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
    // Decodes the file on first call; empty if its body turns out unreadable (logged once).
    [[nodiscard]] std::span<const int16_t> Samples() const;

private:
    friend class AudioDevice;
    friend class AudioSource;

    AudioClip(std::string clipName, std::vector<int16_t> interleaved, int channelCount, int rate);
    AudioClip(std::string clipName, std::filesystem::path file, size_t frames, int channelCount, int rate);
    // The device's buffer for this clip, made on first use; 0 when it cannot be made.
    uint32_t BufferHandle() const;
    void ReleaseHandle() const;

    std::string name;
    // Emptied once decoded; empty for clips made from samples.
    mutable std::filesystem::path path;
    mutable std::vector<int16_t> samples;
    mutable size_t frameCount;
    int channels;
    int sampleRate;
    mutable uint32_t buffer = 0;
    mutable uint64_t bufferGeneration = 0;
};
