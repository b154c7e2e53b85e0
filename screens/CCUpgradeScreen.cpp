#include "screens/CCUpgradeScreen.hpp"

#include <string>

#include "career/CCUtil.hpp"
#include "career/VanitySettings.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "base/AndroidBackButton.hpp"
#include "screens/BikeSelection.hpp"
#include "screens/CustomButton.hpp"
#include "screens/RarityFlag.hpp"
#include "base/UITransitions.hpp"

bool CCUpgradeScreen::IsOpen() const { return Object().ActiveSelf() && !isClosing; }

void CCUpgradeScreen::Start() {
    if (CustomButton* ok = okButton.Get()) ok->onClick.Add(*this, &CCUpgradeScreen::Close);
}

void CCUpgradeScreen::OnEnable() {
    isClosing = false;
    AddToBackButton();
    if (CustomButton* ok = okButton.Get()) ok->Object().SetActive(true);
    if (GameObject* confetti = confettiContainer.Get()) confetti->SetActive(true);
}

void CCUpgradeScreen::OnDestroy() {
    RemoveFromBackButton();
    if (CustomButton* ok = okButton.Get()) ok->onClick.Remove(*this, &CCUpgradeScreen::Close);
}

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
    if (Text* headline = headlineText.Get()) headline->text = newCC;
}

void CCUpgradeScreen::SetUnlockedBikes(int upgradeLevel) {
    for (const auto& bike : VanitySettings::Instance().LoadBikes(false)) {
        if (CCUtil::ConvertCCToUpgradeLevel(std::to_string(bike->unlockAtCC) + " CC") != upgradeLevel) continue;
        if (Image* picture = newBikeRenderer.Get()) {
            picture->sprite = Sprite::Load(BikeSelection::LargeArt(*bike));
            picture->Object().SetActive(true);
        }
        if (GameObject* group = newBikeGroup.Get()) group->SetActive(true);
        if (RarityFlag* flag = rarityFlag.Get()) flag->SetRarity(bike->rarity);
        return;
    }
    if (Image* picture = newBikeRenderer.Get()) picture->Object().SetActive(false);
    if (GameObject* group = newBikeGroup.Get()) group->SetActive(false);
}

// A second press while it closes does nothing.
void CCUpgradeScreen::Close() {
    if (isClosing || !Object().ActiveSelf()) return;
    isClosing = true;
    RemoveFromBackButton();
    Ref<CCUpgradeScreen> self(*this);
    auto finish = [self] {
        CCUpgradeScreen* screen = self.Get();
        if (!screen) return;
        screen->Object().SetActive(false);
        screen->OnClose.Invoke();
    };
    UITransitions* box = boxTransition.Get();
    UITransitions* overlay = overlayTransition.Get();
    if (!box || !overlay) {
        finish();
        return;
    }
    box->ScaleOut();
    box->FadeOut();
    overlay->FadeOut(finish);
}
