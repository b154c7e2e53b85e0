#include "engine/core/RandomStream.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>
#include <cassert>

namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

RandomStream::Words SeededWords(int seed) {
    std::uint64_t mix = static_cast<std::uint32_t>(seed);
    const std::uint64_t first = SplitMix64(mix);
    const std::uint64_t second = SplitMix64(mix);
    // Two consecutive splitmix64 outputs are never both zero, so the state is never all zeros.
    return {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(first >> 32),
            static_cast<std::uint32_t>(second), static_cast<std::uint32_t>(second >> 32)};
}

constexpr std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

RandomStream::RandomStream(int seed) : words(SeededWords(seed)) {}

void RandomStream::InitState(int seed) { words = SeededWords(seed); }

std::uint32_t RandomStream::NextWord() {
    Words& s = words;
    const std::uint32_t result = RotateLeft(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

std::uint32_t RandomStream::Below(std::uint64_t bound) {
    assert(bound > 0 && bound <= (1ull << 32) && "RandomStream::Below needs a bound in (0, 2^32]");
    // Lemire's multiply-and-reject: the high word of draw * bound is uniform once the few low words
    // that would favour some results are rejected.
    std::uint64_t product = static_cast<std::uint64_t>(NextWord()) * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        const auto threshold = static_cast<std::uint32_t>((0x1'0000'0000ull - bound) % bound);
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextWord()) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

int RandomStream::Range(int a, int b) {
    if (b <= a) return a;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(a + static_cast<std::int64_t>(Below(span)));
}

float RandomStream::UnitFromDraw(std::uint32_t draw) {
    return static_cast<float>(std::min(draw, UNIT_STEPS)) / static_cast<float>(UNIT_STEPS);
}

float RandomStream::Value() { return UnitFromDraw(Below(static_cast<std::uint64_t>(UNIT_STEPS) + 1)); }

float RandomStream::MapUnit(float a, float b, float unit) {
    if (unit <= 0.f) return a;
    if (unit >= 1.f) return b;
    // Weighted sum rather than a + (b - a) * unit: b - a can overflow for far-apart ends, and
    // rounding must not carry the result past either end.
    const float mixed = a * (1.f - unit) + b * unit;
    return std::clamp(mixed, std::min(a, b), std::max(a, b));
}

float RandomStream::Range(float a, float b) { return MapUnit(a, b, Value()); }

void RandomStream::SetState(const Words& state) {
    if (state == Words{}) {
        Log::Error("RandomStream::SetState: an all-zero state only yields zeros; keeping the current state");
        return;
    }
    words = state;
}
