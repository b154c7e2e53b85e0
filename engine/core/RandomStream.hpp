#pragma once

#include <array>
#include <cstdint>

// One stream of random draws: xoshiro128** seeded through splitmix64, and the mappings to ranges.
// Our own code, so the same seed gives the same sequence on every machine. A stream belongs to
// whoever draws from it; draws made per frame must come from a stream that nothing frame-length
// independent reads, or a different frame rate shifts everything drawn after them.
class RandomStream {
public:
    using Words = std::array<std::uint32_t, 4>;

    // A unit draw is an integer in [0, UNIT_STEPS], both ends included, divided by UNIT_STEPS: 24 bits
    // keep every step exactly representable as a float.
    static constexpr std::uint32_t UNIT_STEPS = 1u << 24;

    explicit RandomStream(int seed = 0);

    void InitState(int seed);

    // Integer in [a, b): never b; a when b is not above a.
    int Range(int a, int b);
    // Real in [a, b], both ends reachable (the order of a and b does not matter).
    float Range(float a, float b);
    // Real in [0, 1], both ends reachable.
    float Value();

    // The stream's whole state, to save and restore around a draw.
    [[nodiscard]] Words State() const { return words; }
    // An all-zero state would only ever yield zeros; it is refused (logged) and the state kept.
    void SetState(const Words& state);

    // The mappings behind Value and Range(float), exposed so their end points can be checked.
    [[nodiscard]] static float UnitFromDraw(std::uint32_t draw);
    [[nodiscard]] static float MapUnit(float a, float b, float unit);

private:
    std::uint32_t NextWord();
    // Uniform in [0, bound), bound > 0, without modulo bias.
    std::uint32_t Below(std::uint64_t bound);

    Words words{};
};
