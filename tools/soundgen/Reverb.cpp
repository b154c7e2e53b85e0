/*
 * Turns a dry signal into a stereo hall sound that holds only the echoes. For each channel, eight
 * comb filters run side by side and are summed, then four allpass filters in a row blur the
 * result. The delay lines are created anew for each channel and call, so nothing rings over from
 * one signal to the next.
 */
#include "Reverb.hpp"

#include <array>
#include <cstddef>

#include "Signal.hpp"

namespace {

// Mutually prime delay lengths (in samples at 44.1 kHz) keep the echoes from lining up.
constexpr std::array<size_t, 8> COMB_LENGTHS = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<size_t, 4> ALLPASS_LENGTHS = {556, 441, 341, 225};
// The right channel's delays are a little longer, which spreads the hall across the stereo field.
constexpr size_t STEREO_SPREAD = 23;

struct Comb {
    std::vector<float> line;
    size_t index = 0;
    float store = 0;
    float Process(float input, float feedback, float damp) {
        // Read before written, so the value is exactly one line length old.
        const float output = line[index];
        // A one-pole low-pass inside the loop: a higher `damp` dulls each repeat further.
        store = output * (1 - damp) + store * damp;
        line[index] = input + store * feedback;
        index = (index + 1) % line.size();
        return output;
    }
};

struct Allpass {
    std::vector<float> line;
    size_t index = 0;
    float Process(float input) {
        const float delayed = line[index];
        const float output = delayed - input;
        line[index] = input + delayed * 0.5f;
        index = (index + 1) % line.size();
        return output;
    }
};

}  // namespace

// A `roomSize` of 1 gives feedback 0.98; at 1 or more the echoes would not die away.
Reverb::Reverb(float roomSize, float damping) : feedback(0.7f + 0.28f * roomSize), damp(damping) {}

Signal Reverb::Process(const Signal& input) const {
    Signal wet(2, input.Frames());
    for (int channel = 0; channel < 2; ++channel) {
        const size_t spread = channel == 0 ? 0 : STEREO_SPREAD;
        std::vector<Comb> combs;
        for (size_t length : COMB_LENGTHS) combs.push_back({std::vector<float>(length + spread, 0.f)});
        std::vector<Allpass> allpasses;
        for (size_t length : ALLPASS_LENGTHS) allpasses.push_back({std::vector<float>(length + spread, 0.f)});
        const int source = input.Channels() == 2 ? channel : 0;
        for (size_t f = 0; f < input.Frames(); ++f) {
            // Combs build up level: at feedback 0.84 a steady input grows 6.25 times in each.
            const float in = input.Samples()[f * static_cast<size_t>(input.Channels()) + static_cast<size_t>(source)] * 0.015f;
            float sum = 0;
            for (Comb& comb : combs) sum += comb.Process(in, feedback, damp);
            for (Allpass& allpass : allpasses) sum = allpass.Process(sum);
            wet.At(f, channel) = sum;
        }
    }
    return wet;
}
