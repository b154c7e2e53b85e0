#include "Loudness.hpp"

#include <numbers>

namespace Loudness {
namespace {

constexpr double PI = std::numbers::pi;

struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    double Process(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two stages of the K-weighting, from the analogue prototype of the standard, so the meter
// reads the same at 44.1 kHz as at the 48 kHz the published coefficients are for.
std::vector<Biquad> KWeighting(int sampleRate) {
    const auto rate = static_cast<double>(sampleRate);
    Biquad shelf;
    {
        const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
        const double k = std::tan(PI * f0 / rate);
        const double vh = std::pow(10.0, gain / 20);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1 + k / q + k * k;
        shelf.b0 = (vh + vb * k / q + k * k) / a0;
        shelf.b1 = 2 * (k * k - vh) / a0;
        shelf.b2 = (vh - vb * k / q + k * k) / a0;
        shelf.a1 = 2 * (k * k - 1) / a0;
        shelf.a2 = (1 - k / q + k * k) / a0;
    }
    Biquad highPass;
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(PI * f0 / rate);
        const double a0 = 1 + k / q + k * k;
        highPass.b0 = 1;
        highPass.b1 = -2;
        highPass.b2 = 1;
        highPass.a1 = 2 * (k * k - 1) / a0;
        highPass.a2 = (1 - k / q + k * k) / a0;
    }
    return {shelf, highPass};
}

Biquad ButterworthHighPass(int sampleRate, double hz, double q) {
    const double w = 2 * PI * hz / static_cast<double>(sampleRate);
    const double alpha = std::sin(w) / (2 * q);
    const double cosW = std::cos(w);
    const double a0 = 1 + alpha;
    Biquad filter;
    filter.b0 = (1 + cosW) / 2 / a0;
    filter.b1 = -(1 + cosW) / a0;
    filter.b2 = filter.b0;
    filter.a1 = -2 * cosW / a0;
    filter.a2 = (1 - alpha) / a0;
    return filter;
}

double ToLufs(double meanSquare) { return meanSquare > 0 ? std::max(-0.691 + 10 * std::log10(meanSquare), SILENCE) : SILENCE; }

}  // namespace

Levels Measure(const std::vector<float>& interleaved, int channels, int sampleRate) {
    Levels levels;
    const auto channelCount = static_cast<size_t>(std::max(channels, 1));
    const size_t frames = interleaved.size() / channelCount;
    // Per 100 ms step, the K-weighted energy summed over the channels (every channel weighs 1:
    // the game has no surround).
    const auto step = static_cast<size_t>(sampleRate / 10);
    if (frames == 0 || step == 0) return levels;
    std::vector<double> stepEnergy((frames + step - 1) / step, 0.0);
    for (size_t c = 0; c < channelCount; ++c) {
        std::vector<Biquad> filters = KWeighting(sampleRate);
        for (size_t f = 0; f < frames; ++f) {
            double y = interleaved[f * channelCount + c];
            for (Biquad& filter : filters) y = filter.Process(y);
            stepEnergy[f / step] += y * y;
        }
    }
    // Windows of 4 (400 ms) and 30 (3 s) steps; the energy of missing steps is silence.
    auto windows = [&](size_t length) {
        std::vector<double> meanSquares;
        const size_t count = stepEnergy.size() >= length ? stepEnergy.size() - length + 1 : 1;
        for (size_t start = 0; start < count; ++start) {
            double sum = 0;
            for (size_t s = start; s < start + length && s < stepEnergy.size(); ++s) sum += stepEnergy[s];
            meanSquares.push_back(sum / static_cast<double>(length * step));
        }
        return meanSquares;
    };
    const std::vector<double> blocks = windows(4);
    for (double block : blocks) levels.momentaryMax = std::max(levels.momentaryMax, ToLufs(block));
    for (double window : windows(30)) levels.shortTermMax = std::max(levels.shortTermMax, ToLufs(window));
    // Integrated: blocks above -70 LUFS, then those within 10 LU of their mean.
    auto gatedMean = [&](double gate) {
        double sum = 0;
        size_t count = 0;
        for (double block : blocks) {
            if (ToLufs(block) > gate) {
                sum += block;
                ++count;
            }
        }
        return count ? sum / static_cast<double>(count) : 0.0;
    };
    const double absolute = gatedMean(-70);
    if (absolute > 0) levels.integrated = ToLufs(gatedMean(ToLufs(absolute) - 10));
    levels.truePeak = TruePeak(interleaved, channels);
    return levels;
}

double TruePeak(const std::vector<float>& interleaved, int channels) {
    // Four times oversampling through a windowed sinc of 12 taps a phase, as meters of the
    // standard do; the samples themselves count too.
    constexpr int FACTOR = 4;
    constexpr int HALF_TAPS = 6;
    std::vector<std::vector<double>> phases(FACTOR);
    for (int p = 1; p < FACTOR; ++p) {
        // Tap m weighs frame f + m for the point p / FACTOR of the way from frame f to f + 1.
        for (int m = -HALF_TAPS + 1; m <= HALF_TAPS; ++m) {
            const double x = static_cast<double>(p) / FACTOR - static_cast<double>(m);
            const double sinc = std::sin(PI * x) / (PI * x);
            const double window = 0.5 + 0.5 * std::cos(PI * x / HALF_TAPS);
            phases[static_cast<size_t>(p)].push_back(sinc * window);
        }
    }
    const auto channelCount = static_cast<size_t>(std::max(channels, 1));
    const auto frames = static_cast<long>(interleaved.size() / channelCount);
    double peak = 0;
    for (size_t c = 0; c < channelCount; ++c) {
        auto at = [&](long f) { return f < 0 || f >= frames ? 0.0 : static_cast<double>(interleaved[static_cast<size_t>(f) * channelCount + c]); };
        for (long f = 0; f < frames; ++f) {
            peak = std::max(peak, std::fabs(at(f)));
            for (int p = 1; p < FACTOR; ++p) {
                double value = 0;
                const auto& taps = phases[static_cast<size_t>(p)];
                for (int m = -HALF_TAPS + 1; m <= HALF_TAPS; ++m) {
                    value += taps[static_cast<size_t>(m + HALF_TAPS - 1)] * at(f + m);
                }
                peak = std::max(peak, std::fabs(value));
            }
        }
    }
    return ToDecibels(peak);
}

std::vector<float> HighPass(const std::vector<float>& interleaved, int channels, int sampleRate, double hz) {
    const auto channelCount = static_cast<size_t>(std::max(channels, 1));
    std::vector<float> out(interleaved.size());
    for (size_t c = 0; c < channelCount; ++c) {
        // Two stages with the Butterworth Qs of a fourth-order filter.
        Biquad first = ButterworthHighPass(sampleRate, hz, 0.5411961);
        Biquad second = ButterworthHighPass(sampleRate, hz, 1.3065630);
        for (size_t i = c; i < interleaved.size(); i += channelCount) {
            out[i] = static_cast<float>(second.Process(first.Process(interleaved[i])));
        }
    }
    return out;
}

}  // namespace Loudness
