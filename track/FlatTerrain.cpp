/*
 * Holds the length bounds of a flat stretch; AddToMinAndMax shifts both, so the range keeps its
 * width.
 */
#include "track/FlatTerrain.hpp"

#include "track/TerrainType.hpp"

FlatTerrain::FlatTerrain(int minTiles, int maxTiles) : minimum(minTiles), maximum(maxTiles) {}

std::string_view FlatTerrain::GetTerrainType() const { return TerrainType::Flat; }

FlatTerrain& FlatTerrain::AddToMinAndMax(int num) {
    minimum += num;
    maximum += num;
    return *this;
}
