#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "Signal.hpp"

// A piece of music being laid out in beats: notes go to a dry bus or a bus that ducks under the
// kick drum, each with a share sent to the hall. The mixdown folds the tail past the last bar
// onto the first, so the piece loops without a seam.
class Arrangement {
public:
    enum class Bus { Dry, Ducked };

    Arrangement(float beatsPerMinute, int barCount, int beatsPerBar = 4);

    [[nodiscard]] float Seconds(float beats) const { return beats * secondsPerBeat; }
    [[nodiscard]] int Bars() const { return bars; }
    [[nodiscard]] int BeatsPerBar() const { return beatsPerBar; }

    void Add(const std::vector<float>& mono, float atBeat, float gain, float pan, float reverbSend, Bus bus = Bus::Dry);
    // Marks a kick at this beat: the ducked bus dips under it.
    void Duck(float atBeat, float depth);
    // Lowers everything under `frequency` by `decibels` (a shelf) in the mixdown, so the bass and
    // kick leave room for the engine, which plays under the music all race long.
    void ThinLows(float frequency, float decibels);

    [[nodiscard]] Signal Mixdown(float roomSize, float damping, float wetGain, float drive, float peakDecibels) const;

private:
    float secondsPerBeat;
    int bars;
    int beatsPerBar;
    size_t loopFrames;
    Signal dry;
    Signal ducked;
    Signal send;
    std::vector<std::pair<size_t, float>> ducks;
    float shelfFrequency = 0;
    float shelfDecibels = 0;
};
