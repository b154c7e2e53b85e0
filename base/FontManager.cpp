/*
 * Rewrites the font name and material of UI texts and world labels in one pass, matching each
 * material by name against the game's styles to find its CJK counterpart. The counterparts are set
 * once in the constructor, and Start keeps the manager across scene loads. A pass reaches only the
 * texts that exist and are active at that moment, so one created or activated later needs another
 * ChangeCNFont call.
 */
#include "base/FontManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "base/TextMaterials.hpp"

FontManager::FontManager()
    : Material_3d_outline(TextMaterials::Cjk3DOutline()),
      Material_BlackOutline_extra_dilated(TextMaterials::CjkBlackOutlineExtraDilated()),
      Material_BlackOutline(TextMaterials::CjkBlackOutline()),
      Material_Outline(TextMaterials::CjkOutline()),
      Material_WhiteOutline_Shadowed(TextMaterials::CjkWhiteOutlineShadowed()) {}

void FontManager::Start() { GetWorld().DontDestroyOnLoad(Object()); }

bool FontManager::IsUserCNFont() {
    const Language language = SystemLanguage::Get();
    return language == Language::Chinese || language == Language::ChineseSimplified || language == Language::Japanese;
}

bool FontManager::SwitchedMaterial(const TextMaterial& material, TextMaterial& switched) const {
    const std::string& name = material.name;
    // Plain has no counterpart of its own: it comes back unchanged but still counts as a match, so
    // the caller switches the font.
    if (name == TextMaterials::Plain().name) {
        switched = material;
    } else if (name == TextMaterials::Outline3D().name) {
        switched = Material_3d_outline;
    } else if (name == TextMaterials::BlackOutlineExtraDilated().name) {
        switched = Material_BlackOutline_extra_dilated;
    } else if (name == TextMaterials::BlackOutline().name) {
        switched = Material_BlackOutline;
    } else if (name == TextMaterials::Outline().name) {
        switched = Material_Outline;
    } else if (name == TextMaterials::WhiteOutlineShadowed().name) {
        switched = Material_WhiteOutline_Shadowed;
    } else {
        // The output is left untouched here. ChangeCNFont reuses one variable for all texts, so
        // without checking the result a text would take the previous one's material.
        return false;
    }
    return true;
}

void FontManager::ChangeCNFont(GameObject*) {
    if (!IsUserCNFont()) return;
    TextMaterial switched;
    for (Text* text : GetWorld().FindObjectsOfType<Text>(true)) {
        // A plain text keeps its material, so the font tells whether it was switched.
        if (!text->Object().ActiveSelf() || text->fontName == font_cn) continue;
        if (!SwitchedMaterial(text->material, switched)) continue;
        text->fontName = font_cn;
        text->material = switched;
    }
    for (TextRenderer* label : GetWorld().FindObjectsOfType<TextRenderer>(true)) {
        if (!label->Object().ActiveSelf() || label->style.fontName == font_cn) continue;
        if (!SwitchedMaterial(label->style.material, switched)) continue;
        label->style.fontName = font_cn;
        label->style.material = switched;
    }
}
