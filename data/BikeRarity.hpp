#pragma once

#include <array>
#include <string_view>

// Rarity class of a cosmetic bike; the values order the catalogue and index the rarity terms.
enum class BikeRarity : int { COMMON = 0, RARE = 1, EPIC = 2, LEGENDARY = 3 };

inline constexpr std::array<std::string_view, 4> BIKE_RARITY_NAMES = {"COMMON", "RARE", "EPIC", "LEGENDARY"};
