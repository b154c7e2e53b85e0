#pragma once

struct BikeTuning;

// Whether a touchdown is clean: the bike meets the ground less than the tuning's
// cleanLandingDegrees off its slope. The landing praise, the smoke puff and every tally of clean
// landings ask here, so the edge is judged the same everywhere.
namespace CleanLanding {

// `deltaAngle`: the bike's angle off the ground at touchdown, in radians, of either sign.
[[nodiscard]] bool IsClean(float deltaAngle, const BikeTuning& tuning);

}  // namespace CleanLanding
