#pragma once

#include <string_view>

// The authored cosmetic trails, registered by name so a trail item can name one as its template.
namespace VanityTrailPrefabs {

// A two-colour candy ribbon streaming from behind the rider.
inline constexpr std::string_view CANDY_RIBBON = "TrailCandyRibbon";
// Twinkling stars shed all over the bike, with a thin glowing streak.
inline constexpr std::string_view SPARKLE = "TrailSparkle";

// Registers every authored trail; calling it again changes nothing.
void Register();

}  // namespace VanityTrailPrefabs
