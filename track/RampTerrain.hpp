#pragma once

#include <string>
#include <string_view>

#include "track/ITerrainData.hpp"
#include "track/TerrainType.hpp"

// A ramp entry: "ANYRAMP" lays a random ramp of the environment; other kinds lay nothing.
class RampTerrain : public ITerrainData {
public:
    explicit RampTerrain(std::string_view rampType = TerrainType::AnyRamp);

    std::string type;

    [[nodiscard]] std::string_view GetTerrainType() const override;
};
