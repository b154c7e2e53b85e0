#include "Mastering.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Biquad.hpp"
#include "Loudness.hpp"

namespace {

// The encoder and the check's rounding get this much room under the ceiling.
constexpr double CEILING_MARGIN_DB = 0.6;
constexpr int PASSES = 12;

double LevelOf(const Signal& signal, const RoleLevel& role) {
    const Loudness::Levels levels = Loudness::Measure(signal.Samples(), signal.Channels(), Signal::SAMPLE_RATE);
    return role.isIntegrated ? levels.integrated : levels.momentaryMax;
}

void Scale(Signal& signal, double decibels) {
    const auto gain = static_cast<float>(std::pow(10.0, decibels / 20));
    for (float& sample : signal.Samples()) sample *= gain;
}

// Above half the ceiling the curve bends smoothly towards the ceiling and never passes it.
void SoftClip(Signal& signal, float ceiling) {
    const float knee = ceiling * 0.5f;
    const float room = ceiling - knee;
    for (float& sample : signal.Samples()) {
        const float magnitude = std::fabs(sample);
        if (magnitude <= knee) continue;
        sample = std::copysign(knee + room * std::tanh((magnitude - knee) / room), sample);
    }
}

// Takes the mean away: plainly from a loop (exact, and it keeps the seam), under a window that is
// zero at both ends from a one-shot, so its silent start and end stay silent.
void CentreMean(Signal& signal, const RoleLevel& role) {
    const size_t frames = signal.Frames();
    std::vector<float> window(frames, 1.f);
    if (!role.isLoop) {
        for (size_t f = 0; f < frames; ++f) {
            window[f] = 0.5f - 0.5f * std::cos(6.2831853f * static_cast<float>(f) / static_cast<float>(std::max<size_t>(frames - 1, 1)));
        }
    }
    double windowSum = 0;
    for (float w : window) windowSum += w;
    for (int c = 0; c < signal.Channels(); ++c) {
        double sum = 0;
        for (size_t f = 0; f < frames; ++f) sum += signal.At(f, c);
        const auto offset = static_cast<float>(sum / std::max(windowSum, 1.0));
        for (size_t f = 0; f < frames; ++f) signal.At(f, c) -= offset * window[f];
    }
}

// One-shots start and end in silence, where a filter settles without a trace: it takes out the
// slow drift below hearing too. A loop's seam would show a filter's start, so loops only centre.
void RemoveDc(Signal& signal, const RoleLevel& role) {
    if (!role.isLoop) {
        for (int c = 0; c < signal.Channels(); ++c) {
            Biquad highPass(Biquad::Shape::HighPass, 25, 0.7f);
            for (size_t f = 0; f < signal.Frames(); ++f) signal.At(f, c) = highPass.Process(signal.At(f, c));
        }
    }
    CentreMean(signal, role);
}

}  // namespace

void Master(Signal& signal, const RoleLevel& role) {
    const double ceiling = role.truePeakCeiling - CEILING_MARGIN_DB;
    RemoveDc(signal, role);
    for (int pass = 0; pass < PASSES; ++pass) {
        // Every pass: clipping a lopsided wave such as a thud leaves an offset of its own.
        CentreMean(signal, role);
        Scale(signal, role.targetLufs - LevelOf(signal, role));
        const double peak = Loudness::TruePeak(signal.Samples(), signal.Channels());
        if (peak <= ceiling) return;
        // Clip a little under the ceiling, and lower each pass: the clip's own overshoot between
        // samples must end up under it.
        SoftClip(signal, static_cast<float>(std::pow(10.0, (ceiling - 0.3 - 0.2 * pass) / 20)));
    }
    CentreMean(signal, role);
    Scale(signal, role.targetLufs - LevelOf(signal, role));
}
