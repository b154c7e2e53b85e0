#pragma once

#include "engine/render/TextMaterial.hpp"

// The game's named text styles: the outlines the screens' texts are drawn with.
class TextMaterials {
public:
    [[nodiscard]] static TextMaterial Plain();
    [[nodiscard]] static TextMaterial Outline3D();
    [[nodiscard]] static TextMaterial BlackOutline();
    [[nodiscard]] static TextMaterial BlackOutlineExtraDilated();
    [[nodiscard]] static TextMaterial Outline();
    [[nodiscard]] static TextMaterial WhiteOutlineShadowed();
};
