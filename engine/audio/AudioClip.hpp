#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct PcmView;

// Sound as 16-bit mono or stereo frames, shared by every source that plays it. A clip from a file
// is decoded only when its samples are first needed, so a silent run never decodes (and a run that
// forgoes sound output never even opens the file); a long one is never decoded whole for playing:
// each source playing it streams it from the file.
class AudioClip {
public:
    // Files at least this long are streamed. Music runs a minute and plays once at a time, so a
    // whole copy of it would be megabytes for nothing; effects last a few seconds, may sound
    // several at once and must start at once, so they share one buffer.
    static constexpr float STREAM_MIN_SECONDS = 7.f;

    // A WAV, OGG or other file libsndfile reads; its header is checked now, unless sound output is
    // forgone (then only that the file is there, and the header when first asked about). A missing
    // or unreadable file logs one line naming it and gives nullptr.
    [[nodiscard]] static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);
    // A clip from interleaved samples, for sounds made in code.
    [[nodiscard]] static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> interleaved,
                                                                int channels, int sampleRate);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    [[nodiscard]] const std::string& Name() const { return name; }
    [[nodiscard]] int Channels() const { return Header().channels; }
    [[nodiscard]] int SampleRate() const { return Header().sampleRate; }
    [[nodiscard]] size_t FrameCount() const { return Header().frameCount; }
    [[nodiscard]] float LengthSeconds() const {
        const Format& header = Header();
        return header.sampleRate > 0 ? static_cast<float>(header.frameCount) / static_cast<float>(header.sampleRate)
                                     : 0.f;
    }
    // A file clip of at least STREAM_MIN_SECONDS: sources play it from the file a little at a time.
    [[nodiscard]] bool IsStreamed() const { return LengthSeconds() >= STREAM_MIN_SECONDS && !path.empty(); }
    // Decodes the file on first call and keeps that copy for the clip's life (the device plays
    // from the same copy); empty if its body turns out unreadable (logged once).
    [[nodiscard]] std::span<const int16_t> Samples() const;

private:
    friend class AudioSource;
    friend class AudioStream;

    struct Format {
        size_t frameCount = 0;
        int channels = 0;
        int sampleRate = 0;
    };

    AudioClip(std::string clipName, std::vector<int16_t> interleaved, int channelCount, int rate);
    AudioClip(std::string clipName, std::filesystem::path file);
    // Reads the header the first time, for a clip loaded without it.
    const Format& Header() const;
    // What a device voice plays of this clip on the device open now: the samples (decoded on
    // first need), the length alone on the silent device, nothing for a clip that streams there.
    [[nodiscard]] PcmView DeviceBuffer() const;
    // On this device sources stream the clip instead of playing its buffer.
    [[nodiscard]] bool PlaysFromStream() const;
    // The whole file decoded; empty (and reported once) when it cannot be.
    std::vector<int16_t> Decode() const;
    // Checks a file's header for a playable sound and keeps it; false (logged) when it is none.
    bool ReadHeader() const;

    std::string name;
    // Empty for clips made from samples.
    std::filesystem::path path;
    // Made from samples, or decoded on first need; voices read it, so it never changes once filled.
    mutable std::vector<int16_t> samples;
    mutable Format format;
    mutable bool isHeaderRead = false;
    // The file's body turned out unreadable after its header was checked: reported once, now silent.
    mutable bool isUnreadable = false;
};
