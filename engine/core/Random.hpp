#pragma once

#include "engine/core/RandomStream.hpp"

// The shared random generator: one stream for the draws made at fixed points of the game (the
// championship, loot, a race's set-up), seeded once per run. Draws made per frame or laid out by
// the race as it runs take a stream of their own, so how often frames come never shifts these.
// Main thread only.
class Random {
public:
    using Words = RandomStream::Words;

    static constexpr std::uint32_t UNIT_STEPS = RandomStream::UNIT_STEPS;

    static void InitState(int seed) { Shared().InitState(seed); }

    // Integer in [a, b): never b; a when b is not above a.
    static int Range(int a, int b) { return Shared().Range(a, b); }
    // Real in [a, b], both ends reachable (the order of a and b does not matter).
    static float Range(float a, float b) { return Shared().Range(a, b); }
    // Real in [0, 1], both ends reachable.
    static float Value() { return Shared().Value(); }

    // A seed for a stream of one's own, drawn at a fixed point so the same run seeds it the same.
    static int NextSeed();

    // The generator's whole state, to save and restore around a draw.
    [[nodiscard]] static Words State() { return Shared().State(); }
    // An all-zero state would only ever yield zeros; it is refused (logged) and the state kept.
    static void SetState(const Words& words) { Shared().SetState(words); }

    [[nodiscard]] static float UnitFromDraw(std::uint32_t draw) { return RandomStream::UnitFromDraw(draw); }
    [[nodiscard]] static float MapUnit(float a, float b, float unit) { return RandomStream::MapUnit(a, b, unit); }

private:
    static RandomStream& Shared();
};
