#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

// Loudness as broadcast meters read it (K-weighted, in LUFS), and the true peak (dBTP) a
// converter reaches between samples. Samples are interleaved floats at any rate.
namespace Loudness {

// What a signal of no level reads as: quieter than any real sound, and still a number.
inline constexpr double SILENCE = -120;

struct Levels {
    // Gated over the whole signal, for music and loops.
    double integrated = SILENCE;
    // The loudest 400 ms window (hop 100 ms), for one-shots; a shorter sound counts padded with
    // silence to 400 ms, so a click reads quieter than a held note of the same peak.
    double momentaryMax = SILENCE;
    // The loudest 3 s window (hop 100 ms), padded the same way.
    double shortTermMax = SILENCE;
    // dBTP, from four times oversampling.
    double truePeak = SILENCE;
};

[[nodiscard]] Levels Measure(const std::vector<float>& interleaved, int channels, int sampleRate);
[[nodiscard]] double TruePeak(const std::vector<float>& interleaved, int channels);

// A fourth-order Butterworth high-pass at `hz`: roughly what a laptop or phone speaker leaves.
[[nodiscard]] std::vector<float> HighPass(const std::vector<float>& interleaved, int channels, int sampleRate,
                                          double hz);

[[nodiscard]] inline double ToDecibels(double amplitude) {
    return amplitude > 0 ? std::max(20 * std::log10(amplitude), SILENCE) : SILENCE;
}

}  // namespace Loudness
