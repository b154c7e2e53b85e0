#include "Arrangement.hpp"

#include <algorithm>
#include <cmath>

#include "Biquad.hpp"
#include "Reverb.hpp"

namespace {

// Room left past the last bar for releases and echoes, folded back onto the start.
constexpr float TAIL_SECONDS = 3.f;

}  // namespace

// Members initialise in declaration order: dry needs loopFrames, and the other buses need dry. At
// 120 beats per minute, 8 bars of 4 give 32 * 60 / 120 = 16 seconds.
Arrangement::Arrangement(float beatsPerMinute, int barCount, int barBeats)
    : secondsPerBeat(60.f / beatsPerMinute),
      bars(barCount),
      beatsPerBar(barBeats),
      loopFrames(static_cast<size_t>(std::lround(static_cast<float>(barCount * barBeats) * 60.f / beatsPerMinute *
                                                 Signal::RATE))),
      dry(2, loopFrames + static_cast<size_t>(TAIL_SECONDS * Signal::RATE)),
      ducked(2, dry.Frames()),
      send(2, dry.Frames()) {}

void Arrangement::Add(const std::vector<float>& mono, float atBeat, float gain, float pan, float reverbSend, Bus bus) {
    const float at = Seconds(atBeat);
    (bus == Bus::Dry ? dry : ducked).Mix(mono, at, gain, pan);
    if (reverbSend > 0) send.Mix(mono, at, gain * reverbSend, pan);
}

void Arrangement::Duck(float atBeat, float depth) {
    ducks.emplace_back(static_cast<size_t>(Seconds(atBeat) * Signal::RATE), depth);
}

void Arrangement::ThinLows(float frequency, float decibels) {
    shelfFrequency = frequency;
    shelfDecibels = decibels;
}

Signal Arrangement::Mixdown(float roomSize, float damping, float wetGain, float drive, float peakDecibels) const {
    Signal mix = dry;
    Signal duckedBus = ducked;
    if (!ducks.empty()) {
        std::vector<float> gain(duckedBus.Frames(), 1.f);
        for (const auto& [start, depth] : ducks) {
            for (size_t i = start; i < gain.size() && i < start + static_cast<size_t>(0.5f * Signal::RATE); ++i) {
                const float t = static_cast<float>(i - start) / Signal::RATE;
                gain[i] = std::min(gain[i], 1 - depth * std::exp(-t * 9));
            }
        }
        for (size_t f = 0; f < gain.size(); ++f) {
            duckedBus.At(f, 0) *= gain[f];
            duckedBus.At(f, 1) *= gain[f];
        }
    }
    mix.MixSignal(duckedBus);
    mix.MixSignal(Reverb(roomSize, damping).Process(send), wetGain);
    if (shelfDecibels != 0) {
        // Before the fold: the filter starts on the silence before the first note, and what it
        // rings on past the last bar folds onto the start with the rest of the tail.
        for (int c = 0; c < mix.Channels(); ++c) {
            Biquad shelf(Biquad::Shape::LowShelf, shelfFrequency, 0.7f, shelfDecibels);
            for (size_t f = 0; f < mix.Frames(); ++f) mix.At(f, c) = shelf.Process(mix.At(f, c));
        }
    }
    mix.FoldLoop(loopFrames);
    // A second fold pass is not needed: the tail is shorter than the loop.
    mix.SoftLimit(drive, peakDecibels);
    return mix;
}
