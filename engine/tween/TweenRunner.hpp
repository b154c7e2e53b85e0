#pragma once

#include <cstddef>

struct Time;

// Advances the tweens of one world. (Stub until tweens are built.)
class TweenRunner {
public:
    // Frame step 4.
    void Advance(const Time& time);
    [[nodiscard]] size_t RunningCount() const;
};
