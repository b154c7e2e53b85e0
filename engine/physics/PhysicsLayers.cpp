#include "engine/physics/PhysicsLayers.hpp"

#include <array>
#include <string_view>

namespace {

// The project's layer names, as its settings list them; unnamed slots stay empty. The race rides
// each lane on a layer of its own, "Lane" followed by the lane's depth.
constexpr std::array<std::string_view, PhysicsLayers::COUNT> LAYER_NAMES = {
    "Default", "Lane0", "Lane1", "Lane2", "Lane3", "Lane4",
};

}  // namespace

namespace PhysicsLayers {

int NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (size_t i = 0; i < LAYER_NAMES.size(); ++i) {
        if (LAYER_NAMES[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string_view LayerToName(int layer) {
    if (layer < 0 || layer >= COUNT) return {};
    return LAYER_NAMES[static_cast<size_t>(layer)];
}

LayerMask GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = NONE;
    for (std::string_view name : names) mask |= MaskOf(NameToLayer(name));
    return mask;
}

}  // namespace PhysicsLayers
