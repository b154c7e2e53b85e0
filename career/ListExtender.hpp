#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

// Shuffles that must not disturb the shared generator, which replays tracks from their number:
// each shuffle seeds a generator of its own.
class ListExtender {
public:
    // Fisher-Yates: for n from the size down to 2, swap element n - 1 with one drawn in [0, n).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        std::mt19937 generator(FreshSeed());
        for (std::size_t n = list.size(); n >= 2; --n) {
            std::uniform_int_distribution<std::size_t> pick(0, n - 1);
            std::swap(list[pick(generator)], list[n - 1]);
        }
    }

private:
    [[nodiscard]] static std::uint32_t FreshSeed();
};
