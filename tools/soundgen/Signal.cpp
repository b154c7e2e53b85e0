/*
 * Holds interleaved samples and offers the steps for building a sound: mix voices in, fold or fade
 * the ends, set the peak, write to disk. Mixing never clips, so sums may pass full scale until a
 * later step scales them.
 */
#include "Signal.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <sndfile.h>

Signal::Signal(int channelCount, float seconds)
    : Signal(channelCount, static_cast<size_t>(std::max(seconds, 0.f) * RATE)) {}

Signal::Signal(int channelCount, size_t frameCount)
    : channels(channelCount), samples(frameCount * static_cast<size_t>(channelCount), 0.f) {}

// In the centre both sides get a gain of 1. Fully to one side gives that side 1.414 and the other
// nothing, so hard-panned sounds peak higher.
void Signal::Add(size_t frame, float value, float pan, bool wraps) {
    const size_t frames = Frames();
    if (frame >= frames) {
        // An empty signal has to leave here even with `wraps`, or the modulo would divide by zero.
        if (!wraps || frames == 0) return;
        frame %= frames;
    }
    if (channels == 1) {
        samples[frame] += value;
        return;
    }
    const float angle = (std::clamp(pan, -1.f, 1.f) + 1.f) * 0.25f * 3.14159265f;
    samples[frame * 2] += value * std::cos(angle) * 1.41421356f;
    samples[frame * 2 + 1] += value * std::sin(angle) * 1.41421356f;
}

void Signal::Mix(const std::vector<float>& mono, float atSeconds, float gain, float pan, bool wraps) {
    const auto start = static_cast<size_t>(std::max(atSeconds, 0.f) * RATE + 0.5f);
    for (size_t i = 0; i < mono.size(); ++i) Add(start + i, mono[i] * gain, pan, wraps);
}

void Signal::MixSignal(const Signal& other, float gain) {
    const size_t count = std::min(samples.size(), other.samples.size());
    for (size_t i = 0; i < count; ++i) samples[i] += other.samples[i] * gain;
}

// `loopFrames` must be above zero. A tail longer than the loop goes round several times, and a
// signal shorter than the loop is filled up with silence.
void Signal::FoldLoop(size_t loopFrames) {
    const size_t loopSamples = loopFrames * static_cast<size_t>(channels);
    for (size_t i = loopSamples; i < samples.size(); ++i) samples[(i - loopSamples) % loopSamples] += samples[i];
    samples.resize(loopSamples);
}

float Signal::Peak() const {
    float peak = 0;
    for (float sample : samples) peak = std::max(peak, std::fabs(sample));
    return peak;
}

void Signal::NormalizePeak(float peakDecibels) {
    const float peak = Peak();
    // Silence has no peak to scale from and stays as it is.
    if (peak <= 0) return;
    const float gain = std::pow(10.f, peakDecibels / 20.f) / peak;
    for (float& sample : samples) sample *= gain;
}

// The first normalising makes `drive` mean the same at any input level: with drive 2, a half-scale
// sample becomes tanh(1), about 0.76.
void Signal::SoftLimit(float drive, float peakDecibels) {
    NormalizePeak(0);
    for (float& sample : samples) sample = std::tanh(sample * drive);
    NormalizePeak(peakDecibels);
}

// Fades longer than the sound are cut to its length, and where both overlap their gains multiply.
// The first frame becomes zero; the last keeps a gain of 1 / `fadeOut`.
void Signal::FadeEdges(float inSeconds, float outSeconds) {
    const size_t frames = Frames();
    const auto fadeIn = std::min(frames, static_cast<size_t>(inSeconds * RATE));
    const auto fadeOut = std::min(frames, static_cast<size_t>(outSeconds * RATE));
    for (size_t f = 0; f < frames; ++f) {
        float gain = 1;
        if (f < fadeIn) gain = static_cast<float>(f) / static_cast<float>(fadeIn);
        if (f + fadeOut > frames) gain *= static_cast<float>(frames - f) / static_cast<float>(fadeOut);
        for (int c = 0; c < channels; ++c) At(f, c) *= gain;
    }
}

bool Signal::Write(const std::filesystem::path& path) const {
    const bool isOgg = path.extension() == ".ogg";
    SF_INFO info{};
    info.samplerate = SAMPLE_RATE;
    info.channels = channels;
    info.format = isOgg ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "soundgen: cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    if (isOgg) {
        double quality = 0.5;
        sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    }
    // Samples beyond full scale are then held at the limit when converted to integers, where they
    // could otherwise wrap round into loud clicks.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // In blocks: the Vorbis encoder falls over when handed a whole minute at once.
    constexpr size_t BLOCK_FRAMES = 4096;
    bool isWritten = true;
    for (size_t frame = 0; frame < Frames() && isWritten; frame += BLOCK_FRAMES) {
        const auto count = static_cast<sf_count_t>(std::min(BLOCK_FRAMES, Frames() - frame));
        isWritten = sf_writef_float(file, samples.data() + frame * static_cast<size_t>(channels), count) == count;
    }
    sf_close(file);
    if (!isWritten) std::fprintf(stderr, "soundgen: short write to %s\n", path.c_str());
    return isWritten;
}
