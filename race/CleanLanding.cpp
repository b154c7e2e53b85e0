#include "race/CleanLanding.hpp"

#include <cmath>

#include "engine/core/Math.hpp"

// Compared in radians, the unit the physics reports: a landing exactly MAX_DEGREES off is not clean.
bool CleanLanding::IsClean(float deltaAngle) { return std::fabs(deltaAngle) < Math::ToRadians(MAX_DEGREES); }
