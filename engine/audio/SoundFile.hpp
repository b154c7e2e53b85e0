#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

// libsndfile's handle type, named here so its header stays inside the engine's audio sources.
struct sf_private_tag;

// A sound file libsndfile reads (WAV, OGG and the rest), decoded into 16-bit frames. Closes itself.
class SoundFile {
public:
    SoundFile() = default;
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    // Closes what was open. When `path` cannot be read, logs one line naming it and why, and
    // returns false.
    bool Open(const std::filesystem::path& path);
    [[nodiscard]] bool IsOpen() const { return file != nullptr; }
    [[nodiscard]] int Channels() const { return channels; }
    [[nodiscard]] int SampleRate() const { return sampleRate; }
    // As the header tells it; a damaged body may decode to fewer.
    [[nodiscard]] size_t FrameCount() const { return frameCount; }

    // Decodes up to `interleaved.size() / Channels()` frames from the read position and returns
    // how many it did: fewer at the end of the file, 0 past it or when the body will not decode.
    size_t Read(std::span<int16_t> interleaved);
    // Back to the first frame; false when the file cannot seek.
    bool Rewind();

private:
    sf_private_tag* file = nullptr;
    int channels = 0;
    int sampleRate = 0;
    size_t frameCount = 0;
};
