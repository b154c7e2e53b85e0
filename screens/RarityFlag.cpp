/*
 * Shows a bike's rarity as a translated label and a sprite, both picked by the enum's value.
 */
#include "screens/RarityFlag.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/core/Wiring.hpp"

namespace {

constexpr std::string_view OWNER = "RarityFlag";

}  // namespace

void RarityFlag::SetRarity(BikeRarity rarity) {
    // Kept first, so Rarity() answers correctly even when the label or the image is missing.
    shown = rarity;
    if (Text* label = Wiring::Required(rarityText, OWNER, "rarityText")) label->text = Translations::Get(std::string("RARITY_") + std::string(BIKE_RARITY_NAMES[static_cast<std::size_t>(rarity)]));
    const auto at = static_cast<std::size_t>(rarity);
    if (Image* image = Wiring::Required(rarityRenderer, OWNER, "rarityRenderer"); image && at < sprites.size()) image->sprite = sprites[at];
}

// The text rasteriser picks the CJK font per string, so no font switch is needed here.
void RarityFlag::ToggleText(bool state) {
    // Only the label's object is switched; SetRarity still changes its text while hidden but does
    // not show it again.
    if (Text* label = Wiring::Required(rarityText, OWNER, "rarityText")) label->Object().SetActive(state);
}
