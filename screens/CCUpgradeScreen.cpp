/*
 * Shows the new engine class and the bike that comes with it, then reports its closing. The caller
 * activates the object, which runs OnEnable, and fills in headline and bike; Close fades the
 * screen out, deactivates it and invokes OnClose. The isClosing flag covers the time of the fade,
 * when the object is still active but no longer counts as open.
 */
#include "screens/CCUpgradeScreen.hpp"

#include <string>

#include "career/CCUtil.hpp"
#include "career/VanitySettings.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/core/Wiring.hpp"
#include "base/AndroidBackButton.hpp"
#include "screens/BikeSelection.hpp"
#include "screens/CustomButton.hpp"
#include "screens/RarityFlag.hpp"
#include "base/UITransitions.hpp"

namespace {

constexpr std::string_view OWNER = "CCUpgradeScreen";

}  // namespace

bool CCUpgradeScreen::IsOpen() const { return Object().ActiveSelf() && !isClosing; }

void CCUpgradeScreen::Start() {
    if (CustomButton* ok = Wiring::Required(okButton, OWNER, "okButton")) ok->onClick.Add(*this, &CCUpgradeScreen::Close);
}

// Clears the flag left by the previous Close; otherwise a reopened screen could not be closed.
void CCUpgradeScreen::OnEnable() {
    isClosing = false;
    AddToBackButton();
    if (CustomButton* ok = Wiring::Required(okButton, OWNER, "okButton")) ok->Object().SetActive(true);
    if (GameObject* confetti = Wiring::Required(confettiContainer, OWNER, "confettiContainer")) confetti->SetActive(true);
}

void CCUpgradeScreen::OnDestroy() {
    RemoveFromBackButton();
    if (CustomButton* ok = okButton.Get()) ok->onClick.Remove(*this, &CCUpgradeScreen::Close);
}

// Removes first, so that repeated enabling leaves one subscription and not several.
void CCUpgradeScreen::AddToBackButton() {
    if (AndroidBackButton* back = AndroidBackButton::Instance()) {
        back->OnAndroidBackbutton.Remove(*this, &CCUpgradeScreen::Close);
        back->OnAndroidBackbutton.Add(*this, &CCUpgradeScreen::Close);
    }
}

void CCUpgradeScreen::RemoveFromBackButton() {
    if (AndroidBackButton* back = AndroidBackButton::Instance()) back->OnAndroidBackbutton.Remove(*this, &CCUpgradeScreen::Close);
}

void CCUpgradeScreen::SetNewCCLevel(const std::string& newCC) {
    if (Text* headline = Wiring::Required(headlineText, OWNER, "headlineText")) headline->text = newCC;
}

// Shows the first bike whose unlock class matches the level, and hides picture and group if there
// is none.
void CCUpgradeScreen::SetUnlockedBikes(int upgradeLevel) {
    for (const auto& bike : VanitySettings::Instance().LoadBikes(false)) {
        // The bike stores a bare number, so it is given the form of a class label before
        // conversion: 250 becomes "250 CC".
        if (CCUtil::ConvertCCToUpgradeLevel(std::to_string(bike->unlockAtCC) + " CC") != upgradeLevel) continue;
        if (Image* picture = Wiring::Required(newBikeRenderer, OWNER, "newBikeRenderer")) {
            picture->sprite = Sprite::Load(BikeSelection::LargeArt(*bike));
            picture->Object().SetActive(true);
        }
        if (GameObject* group = Wiring::Required(newBikeGroup, OWNER, "newBikeGroup")) group->SetActive(true);
        if (RarityFlag* flag = Wiring::Required(rarityFlag, OWNER, "rarityFlag")) flag->SetRarity(bike->rarity);
        return;
    }
    if (Image* picture = Wiring::Required(newBikeRenderer, OWNER, "newBikeRenderer")) picture->Object().SetActive(false);
    if (GameObject* group = Wiring::Required(newBikeGroup, OWNER, "newBikeGroup")) group->SetActive(false);
}

// A second press while it closes does nothing.
void CCUpgradeScreen::Close() {
    if (isClosing || !Object().ActiveSelf()) return;
    isClosing = true;
    // Released as the fade begins, so the back button stops reaching this screen at once.
    RemoveFromBackButton();
    // The fade may outlast the screen, so its end goes through a Ref and does nothing if the
    // screen is gone.
    Ref<CCUpgradeScreen> self(*this);
    auto finish = [self] {
        CCUpgradeScreen* screen = self.Get();
        if (!screen) return;
        screen->Object().SetActive(false);
        screen->OnClose.Invoke();
    };
    UITransitions* box = Wiring::Required(boxTransition, OWNER, "boxTransition");
    UITransitions* overlay = Wiring::Required(overlayTransition, OWNER, "overlayTransition");
    // Both transitions are needed for the animation; lacking either, the screen closes at once, so
    // OnClose still reaches BikeUpgrader and the offer is cleared.
    if (!box || !overlay) {
        finish();
        return;
    }
    box->ScaleOut();
    box->FadeOut();
    // Only the overlay's fade carries the ending, so OnClose is invoked once per close.
    overlay->FadeOut(finish);
}
