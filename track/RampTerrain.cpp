/*
 * Keeps a ramp entry's kind and returns a view of it.
 */
#include "track/RampTerrain.hpp"

RampTerrain::RampTerrain(std::string_view rampType) : type(rampType) {}

std::string_view RampTerrain::GetTerrainType() const { return type; }
