#pragma once

#include <string_view>

struct BikeTuning;
class GameObject;
struct Prefab;

// The bike template every racer's bike is copied from: physics with the authored tuning, the spin
// checker, the respawner, the pickup circle and a sprite child. The player's or a bot's control is
// added by the bike assembly, not here.
namespace BikeTemplate {

inline constexpr std::string_view PREFAB_NAME = "BikeTemplate";
inline constexpr float PICKUP_RADIUS = 70;

// Builds the template's components into `root`.
void Build(GameObject& root, const BikeTuning& tuning);
// The registered prefab, built with the "BikeTemplate" data asset. When the asset cannot be read
// the reason is logged once and the bikes stand still (zero tuning) rather than ride on guesses.
const Prefab& GetPrefab();

}  // namespace BikeTemplate
