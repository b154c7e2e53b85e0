#pragma once

#include "track/ITerrainData.hpp"

// A flat stretch whose length, in unit tiles, is drawn in [minimum, maximum).
class FlatTerrain : public ITerrainData {
public:
    FlatTerrain(int minTiles, int maxTiles);

    int minimum;
    int maximum;

    [[nodiscard]] std::string_view GetTerrainType() const override;
    // Lengthens both bounds in place (the engine-class extra); returns this entry.
    FlatTerrain& AddToMinAndMax(int num);
};
