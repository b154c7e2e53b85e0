/*
 * Shows the state of one garage cell and passes its clicks on to the BikeSelection that made it.
 * The grid sets the index and calls the setters; a click hands the whole cell back, and the grid
 * reads its index and new marker from it. Whether the cell counts as new is kept nowhere but in
 * the marker object's active state.
 */
#include "screens/BikeSelectButton.hpp"

#include <string>

#include "career/CCUtil.hpp"
#include "career/SaveSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/core/Wiring.hpp"
#include "screens/BikeSelection.hpp"
#include "screens/CustomButton.hpp"

namespace {

constexpr std::string_view OWNER = "BikeSelectButton";

}  // namespace

// Wired when the grid makes the cell, after its prefab has set its references; a second call
// leaves one listener.
void BikeSelectButton::SetBikeSelection(BikeSelection& selection) {
    bikeSelection = selection;
    if (CustomButton* button = Wiring::Required(actualButton, OWNER, "actualButton")) {
        button->onClick.Remove(*this, &BikeSelectButton::OnClick);
        button->onClick.Add(*this, &BikeSelectButton::OnClick);
    }
}

void BikeSelectButton::SetAsNew(bool isNew) {
    if (GameObject* marker = Wiring::Required(newMarker, OWNER, "newMarker")) marker->SetActive(isNew);
}

bool BikeSelectButton::IsShowingNew() const { return newMarker && newMarker->ActiveSelf(); }

void BikeSelectButton::SetRarity(BikeRarity rarity) {
    const auto at = static_cast<std::size_t>(rarity);
    // An out-of-range rarity, 4 or more, clears the frame instead of reading past the array.
    if (Image* frame = Wiring::Required(buttonRenderer, OWNER, "buttonRenderer")) frame->sprite = at < frameSprites.size() ? frameSprites[at] : Sprite{};
}

void BikeSelectButton::SetUnlocked(bool isUnlocked, int unlocksAtCC) {
    // Hidden first, so that an owned bike and one whose engine class is reached both end without
    // the badge; only the last branch shows it again.
    if (GameObject* lock = Wiring::Required(lockAtCCContainer, OWNER, "lockAtCCContainer")) lock->SetActive(false);
    const ImageMaterial material = isUnlocked ? ImageMaterial::Normal : ImageMaterial::Grey;
    if (Image* bike = Wiring::Required(bikeRenderer, OWNER, "bikeRenderer")) bike->material = material;
    if (Image* frame = Wiring::Required(buttonRenderer, OWNER, "buttonRenderer")) frame->material = material;
    if (GameObject* tryIt = Wiring::Required(tryItButton, OWNER, "tryItButton")) tryIt->SetActive(!isUnlocked);
    if (isUnlocked) return;
    SetRarity(BikeRarity::COMMON);
    const int playerCC = CCUtil::ConvertUpgradeLevelToCCInt(SaveSystem::Instance().GetState().BIKE_UPGRADE_LEVEL);
    // With unlocksAtCC at 250, a player at 125 sees "250CC". At 250 the comparison fails and the
    // badge stays hidden, though the bike is still grey and keeps its try-it badge.
    if (playerCC < unlocksAtCC) {
        if (GameObject* lock = Wiring::Required(lockAtCCContainer, OWNER, "lockAtCCContainer")) lock->SetActive(true);
        if (Text* text = Wiring::Required(CCLockText, OWNER, "CCLockText")) text->text = std::to_string(unlocksAtCC) + "CC";
    }
}

void BikeSelectButton::OnClick() {
    if (BikeSelection* selection = Wiring::Required(bikeSelection, OWNER, "bikeSelection")) selection->OnBikeSelecButtonClicked(*this);
}

void BikeSelectButton::OnDestroy() {
    // The button holds a listener bound to this component, and it must not outlive it.
    if (CustomButton* button = actualButton.Get()) button->onClick.Remove(*this, &BikeSelectButton::OnClick);
}
