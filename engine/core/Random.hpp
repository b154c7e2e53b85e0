#pragma once

#include <array>
#include <cstdint>

// The one shared random generator. Every draw in the game comes from here, so seeding it with the
// track number replays the same track. The generator (xoshiro128**, seeded through splitmix64) and
// the mappings to ranges are our own code: the same seed gives the same sequence on every machine.
// Main thread only.
class Random {
public:
    using Words = std::array<std::uint32_t, 4>;

    // A unit draw is an integer in [0, UNIT_STEPS], both ends included, divided by UNIT_STEPS: 24 bits
    // keep every step exactly representable as a float.
    static constexpr std::uint32_t UNIT_STEPS = 1u << 24;

    static void InitState(int seed);

    // Integer in [a, b): never b; a when b is not above a.
    static int Range(int a, int b);
    // Real in [a, b], both ends reachable (the order of a and b does not matter).
    static float Range(float a, float b);
    // Real in [0, 1], both ends reachable.
    static float Value();

    // The generator's whole state, to save and restore around a draw.
    [[nodiscard]] static Words State();
    // An all-zero state would only ever yield zeros; it is refused (logged) and the state kept.
    static void SetState(const Words& words);

    // The mappings behind Value and Range(float), exposed so their end points can be checked.
    [[nodiscard]] static float UnitFromDraw(std::uint32_t draw);
    [[nodiscard]] static float MapUnit(float a, float b, float unit);

private:
    static std::uint32_t NextWord();
    // Uniform in [0, bound), bound > 0, without modulo bias.
    static std::uint32_t Below(std::uint64_t bound);
};
