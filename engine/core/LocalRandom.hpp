#pragma once

#include <cstdint>

// A small generator of an object's own, for cosmetic draws (particles, backdrop jitter): they
// never disturb the shared generator nor the streams a race lays its track and drives its bots
// from. Nothing the race's outcome depends on may draw from one.
class LocalRandom {
public:
    explicit LocalRandom(uint32_t seed = 1) : state(seed) {}

    void Seed(uint32_t seed) { state = seed; }
    // In [0, 1).
    float NextUnit() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }

private:
    uint32_t state;
};
