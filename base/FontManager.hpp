#pragma once

#include <string>

#include "engine/render/TextMaterial.hpp"
#include "base/Singleton.hpp"

class GameObject;
class Text;
class TextRenderer;

// On a machine set to Chinese or Japanese, switches the game's texts to the font that has those
// characters, keeping each text's outline style: a text drawn in one of the game's styles gets the
// same style made for the CJK font. The switch is one-way; a text already switched is left alone.
class FontManager : public Singleton<FontManager> {
public:
    std::string font_cn = "wqy-microhei";
    TextMaterial Material_3d_outline;
    TextMaterial Material_BlackOutline_extra_dilated;
    TextMaterial Material_BlackOutline;
    TextMaterial Material_Outline;
    TextMaterial Material_WhiteOutline_Shadowed;

    FontManager();
    void Start() override;

    // Chinese, Chinese (Simplified) or Japanese.
    [[nodiscard]] static bool IsUserCNFont();
    // Every loaded text (any scene, active or not) whose own object is active; `go` names the
    // screen just shown and does not narrow the set.
    void ChangeCNFont(GameObject* go = nullptr);

    // The material a text of `material` takes, or false when its style is not one of the game's
    // (including the CJK ones: those are switched already).
    [[nodiscard]] bool SwitchedMaterial(const TextMaterial& material, TextMaterial& switched) const;
};
