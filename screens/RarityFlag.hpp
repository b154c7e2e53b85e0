#pragma once

#include <array>

#include "data/BikeRarity.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"

class Image;
class Text;

// The banner that names a bike's rarity in its colour (garage preview, celebration, rewards).
class RarityFlag : public Component {
public:
    Ref<Image> rarityRenderer;
    Ref<Text> rarityText;
    // COMMON, RARE, EPIC, LEGENDARY.
    std::array<Sprite, 4> sprites;

    void SetRarity(BikeRarity rarity);
    void ToggleText(bool state);
    [[nodiscard]] BikeRarity Rarity() const { return shown; }

private:
    BikeRarity shown = BikeRarity::COMMON;
};
