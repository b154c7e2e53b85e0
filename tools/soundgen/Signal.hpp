#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

// A sound being made: float samples at 44.1 kHz, one or two channels (interleaved).
class Signal {
public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr float RATE = static_cast<float>(SAMPLE_RATE);

    Signal(int channelCount, float seconds);
    Signal(int channelCount, size_t frameCount);

    [[nodiscard]] int Channels() const { return channels; }
    [[nodiscard]] size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
    [[nodiscard]] float Seconds() const { return static_cast<float>(Frames()) / RATE; }
    [[nodiscard]] std::vector<float>& Samples() { return samples; }
    [[nodiscard]] const std::vector<float>& Samples() const { return samples; }

    [[nodiscard]] float& At(size_t frame, int channel = 0) {
        return samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(channel)];
    }
    // Adds a mono sample at a frame, panned (-1 left .. 1 right, constant power) on a stereo signal.
    // With `wraps` a frame past the end lands at the start again, for loops.
    void Add(size_t frame, float value, float pan = 0, bool wraps = false);
    // Adds a whole mono sound starting at `seconds`.
    void Mix(const std::vector<float>& mono, float atSeconds, float gain = 1, float pan = 0, bool wraps = false);
    // Adds another signal of the same channel count, sample for sample.
    void MixSignal(const Signal& other, float gain = 1);

    // Folds everything past `loopFrames` back onto the start and cuts there: tails of notes and
    // echoes at the end of a loop ring on into its beginning, so the seam cannot be heard.
    void FoldLoop(size_t loopFrames);
    // Scales so the highest peak sits at `peakDecibels` below full scale.
    void NormalizePeak(float peakDecibels);
    // Gentle saturation that rounds off peaks, then normalises to `peakDecibels`.
    void SoftLimit(float drive, float peakDecibels);
    // Fades the last `seconds` out and the first `inSeconds` in (for one-shots).
    void FadeEdges(float inSeconds, float outSeconds);
    [[nodiscard]] float Peak() const;

    // WAV (16-bit) or OGG Vorbis by the file's extension; false on failure.
    bool Write(const std::filesystem::path& path) const;

private:
    int channels;
    std::vector<float> samples;
};
