#pragma once

#include <string_view>

// The vocabulary of piece-sequence entries. The generator acts on "FLAT" and "ANYRAMP" only; the
// fixed-size ramps name authored kinds that sequences may mention and that lay nothing.
struct TerrainType {
    static constexpr std::string_view Flat = "FLAT";
    static constexpr std::string_view AnyRamp = "ANYRAMP";
    static constexpr std::string_view Ramp25 = "RAMP25";
    static constexpr std::string_view Ramp45 = "RAMP45";
    static constexpr std::string_view RAMP65 = "RAMP65";
    static constexpr std::string_view RampReward = "RAMPREWARD";
};
