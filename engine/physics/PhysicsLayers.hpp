#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

// A set of physics layers, one bit per layer index.
using LayerMask = uint32_t;

// Named physics layers. An object's layer (GameObject::Layer) is an index into this table; queries
// see colliders through a mask of layer bits.
namespace PhysicsLayers {

inline constexpr int DEFAULT = 0;
inline constexpr int COUNT = 32;
inline constexpr LayerMask ALL = 0xFFFFFFFFu;
inline constexpr LayerMask NONE = 0;

// The layer's index, or -1 for a name the table does not have.
[[nodiscard]] int NameToLayer(std::string_view name);
// The layer's name, or an empty string for an unnamed or out-of-range index.
[[nodiscard]] std::string_view LayerToName(int layer);
// The mask of the named layers; names the table does not have add nothing.
[[nodiscard]] LayerMask GetMask(std::initializer_list<std::string_view> names);
[[nodiscard]] constexpr LayerMask MaskOf(int layer) {
    return layer >= 0 && layer < COUNT ? LayerMask{1} << static_cast<unsigned>(layer) : NONE;
}

}  // namespace PhysicsLayers
