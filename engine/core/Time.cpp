#include "engine/core/Time.hpp"

#include <cmath>

int FixedStepAccumulator::Advance(double scaledSeconds, double stepSeconds) {
    if (!(stepSeconds > 0) || !(scaledSeconds > 0) || !std::isfinite(scaledSeconds)) return 0;
    accumulator += scaledSeconds;
    // A hair of tolerance so that sixty frames of 1/60 s give exactly sixty steps.
    const double tolerance = stepSeconds * 1e-6;
    int steps = static_cast<int>(std::floor((accumulator + tolerance) / stepSeconds));
    if (steps > MAX_STEPS_PER_FRAME) {
        steps = MAX_STEPS_PER_FRAME;
        accumulator = 0;
        return steps;
    }
    accumulator -= steps * stepSeconds;
    if (accumulator < 0) accumulator = 0;
    return steps;
}
