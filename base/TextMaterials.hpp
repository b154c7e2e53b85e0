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

    // The same five styles made for the CJK font, whose strokes are thinner: the outlines are a
    // little wider so a line of Chinese stands out as much as a line of Latin.
    [[nodiscard]] static TextMaterial Cjk3DOutline();
    [[nodiscard]] static TextMaterial CjkBlackOutline();
    [[nodiscard]] static TextMaterial CjkBlackOutlineExtraDilated();
    [[nodiscard]] static TextMaterial CjkOutline();
    [[nodiscard]] static TextMaterial CjkWhiteOutlineShadowed();
};
