/*
 * Builds the game's text styles by value: each call returns a new TextMaterial, so altering one
 * leaves the others as they are. The Latin styles set outline, depth or shadow fields over the
 * defaults, and each CJK style takes its Latin counterpart and passes it through ForCjk, so a
 * change to a Latin style carries over.
 */
#include "base/TextMaterials.hpp"

#include <string>
#include <utility>

namespace {
constexpr Color INK{0.106f, 0.165f, 0.255f, 1};
}  // namespace

TextMaterial TextMaterials::Plain() { return TextMaterial{}; }

TextMaterial TextMaterials::Outline3D() {
    TextMaterial material;
    material.name = "Flipwheel_3d_Outline";
    material.outlineColor = INK;
    material.outlineWidth = 0.08f;
    material.depth = 0.08f;
    material.depthColor = INK;
    return material;
}

TextMaterial TextMaterials::BlackOutline() {
    TextMaterial material;
    material.name = "Flipwheel_BlackOutline";
    material.outlineColor = INK;
    material.outlineWidth = 0.07f;
    return material;
}

TextMaterial TextMaterials::BlackOutlineExtraDilated() {
    // Inherits the ink outline from BlackOutline; only the name and the width, 0.07 to 0.12,
    // differ.
    TextMaterial material = BlackOutline();
    material.name = "Flipwheel_BlackOutline_extra_dilated";
    material.outlineWidth = 0.12f;
    return material;
}

TextMaterial TextMaterials::Outline() {
    TextMaterial material;
    material.name = "Flipwheel_Outline";
    material.outlineColor = {0.35f, 0.2f, 0.05f, 1};
    material.outlineWidth = 0.05f;
    return material;
}

TextMaterial TextMaterials::WhiteOutlineShadowed() {
    TextMaterial material;
    material.name = "Flipwheel_WhiteOutline Shadowed";
    material.outlineColor = Color::White();
    material.outlineWidth = 0.07f;
    material.shadowOffset = {0.04f, 0.08f};
    material.shadowColor = {0, 0, 0, 0.45f};
    return material;
}

namespace {

TextMaterial ForCjk(TextMaterial material, std::string name) {
    material.name = std::move(name);
    material.outlineWidth *= 1.25f;
    return material;
}

}  // namespace

TextMaterial TextMaterials::Cjk3DOutline() { return ForCjk(Outline3D(), "Flipwheel_CJK_3d_Outline"); }

TextMaterial TextMaterials::CjkBlackOutline() { return ForCjk(BlackOutline(), "Flipwheel_CJK_BlackOutline"); }

TextMaterial TextMaterials::CjkBlackOutlineExtraDilated() {
    return ForCjk(BlackOutlineExtraDilated(), "Flipwheel_CJK_BlackOutline_extra_dilated");
}

TextMaterial TextMaterials::CjkOutline() { return ForCjk(Outline(), "Flipwheel_CJK_Outline"); }

TextMaterial TextMaterials::CjkWhiteOutlineShadowed() {
    return ForCjk(WhiteOutlineShadowed(), "Flipwheel_CJK_WhiteOutline Shadowed");
}
