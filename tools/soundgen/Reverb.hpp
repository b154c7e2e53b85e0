#pragma once

#include <vector>

class Signal;

// A plain comb-and-allpass hall, run over a whole stereo signal: what lets dry synthesis sound
// like it was played in a room.
class Reverb {
public:
    Reverb(float roomSize, float damping);
    // Returns the wet signal of `input` (stereo, same length).
    [[nodiscard]] Signal Process(const Signal& input) const;

private:
    float feedback;
    float damp;
};
