#pragma once

#include <string_view>

// One entry of a piece sequence.
class ITerrainData {
public:
    virtual ~ITerrainData() = default;
    [[nodiscard]] virtual std::string_view GetTerrainType() const = 0;
};
