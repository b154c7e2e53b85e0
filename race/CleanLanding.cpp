#include "race/CleanLanding.hpp"

#include <cmath>

#include "data/BikeTuning.hpp"
#include "engine/core/Math.hpp"

// Compared in radians, the unit the physics reports: a landing exactly on the limit is not clean.
bool CleanLanding::IsClean(float deltaAngle, const BikeTuning& tuning) {
    return std::fabs(deltaAngle) < Math::ToRadians(tuning.cleanLandingDegrees);
}
