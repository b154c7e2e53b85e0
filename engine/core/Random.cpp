#include "engine/core/Random.hpp"

#include <limits>

RandomStream& Random::Shared() {
    // Seed 0 until someone seeds it: a run that never seeds is still reproducible.
    static RandomStream shared(0);
    return shared;
}

int Random::NextSeed() { return Shared().Range(0, std::numeric_limits<int>::max()); }
