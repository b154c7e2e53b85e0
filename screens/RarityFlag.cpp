#include "screens/RarityFlag.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

void RarityFlag::SetRarity(BikeRarity rarity) {
    shown = rarity;
    if (Text* label = rarityText.Get()) label->text = Translations::Get(std::string("RARITY_") + std::string(BIKE_RARITY_NAMES[static_cast<std::size_t>(rarity)]));
    const auto at = static_cast<std::size_t>(rarity);
    if (Image* image = rarityRenderer.Get(); image && at < sprites.size()) image->sprite = sprites[at];
}

// The text rasteriser picks the CJK font per string, so no font switch is needed here.
void RarityFlag::ToggleText(bool state) {
    if (Text* label = rarityText.Get()) label->Object().SetActive(state);
}
