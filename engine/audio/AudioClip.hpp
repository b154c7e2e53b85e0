#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

// Decoded sound: 16-bit mono or stereo frames kept in memory, handed to the device on first use
// (and again if the device is replaced). Shared by every source that plays it.
class AudioClip {
public:
    // Decodes a WAV, OGG or other file libsndfile reads. A missing or unreadable file logs one
    // line naming it and gives nullptr.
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
    [[nodiscard]] size_t FrameCount() const { return samples.size() / static_cast<size_t>(channels); }
    [[nodiscard]] float LengthSeconds() const {
        return static_cast<float>(FrameCount()) / static_cast<float>(sampleRate);
    }
    [[nodiscard]] std::span<const int16_t> Samples() const { return samples; }

private:
    friend class AudioDevice;
    friend class AudioSource;

    AudioClip(std::string clipName, std::vector<int16_t> interleaved, int channelCount, int rate);
    // The device's buffer for this clip, made on first use; 0 when it cannot be made.
    uint32_t BufferHandle() const;
    void ReleaseHandle() const;

    std::string name;
    std::vector<int16_t> samples;
    int channels;
    int sampleRate;
    mutable uint32_t buffer = 0;
    mutable uint64_t bufferGeneration = 0;
};
