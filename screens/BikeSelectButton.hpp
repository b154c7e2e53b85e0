#pragma once

#include <array>

#include "data/BikeRarity.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"

class BikeSelection;
class CustomButton;
class GameObject;
class Image;
class Text;

// One cell of the garage grid: the bike's picture in its rarity frame, greyed while not owned,
// with the new-bike badge, the engine-class lock badge and the try-it badge.
class BikeSelectButton : public Component {
public:
    Ref<Image> bikeRenderer;
    Ref<Image> buttonRenderer;
    Ref<GameObject> newMarker;
    Ref<CustomButton> actualButton;
    Ref<GameObject> lockAtCCContainer;
    Ref<Text> CCLockText;
    Ref<GameObject> tryItButton;
    // Frames for COMMON, RARE, EPIC, LEGENDARY.
    std::array<Sprite, 4> frameSprites;
    int vanityBikeIndex = 0;

    void SetBikeSelection(BikeSelection& selection);
    void SetAsNew(bool isNew);
    void SetRarity(BikeRarity rarity);
    void SetUnlocked(bool isUnlocked, int unlocksAtCC);
    void OnClick();

    void OnDestroy() override;

    [[nodiscard]] bool IsShowingNew() const;

private:
    Ref<BikeSelection> bikeSelection;
};
