/*
 * Runs the garage: it fills the grid with cells, previews the bike tapped, and lets the player
 * ride owned bikes or try others after a video. Two indices carry the state: currentIndex is the
 * bike in the preview, previousIndex the one in use, to which the preview returns from a bike not
 * owned. A tap goes through UpdatePreviewSprite, which saves an owned bike at once; for another
 * the path is question, video request, then popup or notice. Start loads the catalogue before any
 * index is used, and the cells follow at the end of the frame.
 */
#include "screens/BikeSelection.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "career/SaveSystem.hpp"
#include "data/VanityItemBike.hpp"
#include "career/VanitySettings.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/core/Wiring.hpp"
#include "base/AndroidBackButton.hpp"
#include "base/FontManager.hpp"
#include "screens/BikeSelectButton.hpp"
#include "screens/CCUpgradeScreen.hpp"
#include "screens/CustomButton.hpp"
#include "screens/GarageVideoOffer.hpp"
#include "base/Localization.hpp"
#include "screens/RarityFlag.hpp"
#include "screens/VideoQuestion.hpp"

namespace {

constexpr std::string_view OWNER = "BikeSelection";

}  // namespace

// A shopSprite of "red" gives "bikes/red" for the grid cell and "bikes_large/red" for the preview,
// the question and the popup.
std::string BikeSelection::CellArt(const VanityItemBike& bike) { return "bikes/" + bike.shopSprite; }
std::string BikeSelection::LargeArt(const VanityItemBike& bike) { return "bikes_large/" + bike.shopSprite; }

void BikeSelection::Start() {
    const SaveState& state = SaveSystem::Instance().GetState();
    bikes = VanitySettings::Instance().LoadBikes(false);
    currentIndex = previousIndex = state.SELECTED_BIKE;
    // A selection the catalogue does not hold, or a bike no longer owned, would race a bike the
    // player cannot have: the first bike, which everybody owns, takes its place.
    const bool isOwned = currentIndex >= 0 && currentIndex < static_cast<int>(bikes.size()) &&
                         bikes[static_cast<std::size_t>(currentIndex)]->unlocked;
    // With 6 bikes, a saved 7 or -1 fails the range test before the array is read, and both
    // indices become 0. An empty catalogue keeps the saved number, which BikeAt answers with null.
    if (!isOwned && !bikes.empty()) {
        Log::Warn("The saved bike {} is not an owned bike of the catalogue; the garage selects the first bike.", currentIndex);
        currentIndex = previousIndex = 0;
    }
    // The lock badges compare against the saved upgrade level, so the cells are refreshed when the
    // upgrade screen closes.
    if (CCUpgradeScreen* screen = Wiring::Required(ccUpgradeScreen, OWNER, "ccUpgradeScreen")) screen->OnClose.Add(*this, &BikeSelection::UpdateButtons);
    StartSequence(GarageStart());
}

void BikeSelection::OnDestroy() {
    if (AndroidBackButton* back = AndroidBackButton::Instance()) back->OnAndroidBackbutton.Remove(*this, &BikeSelection::CloseTryItPopup);
    if (CCUpgradeScreen* screen = ccUpgradeScreen.Get()) screen->OnClose.Remove(*this, &BikeSelection::UpdateButtons);
}

Sequence BikeSelection::GarageStart() {
    co_await WaitEndOfFrame();
    // Comes before the label, because it clamps currentIndex, from which the label is chosen.
    UpdatePreviewSprite();
    RefreshSelectLabel();
    CreateButtons();
    // The cells are made after the screen's font switch ran; they take it here.
    if (FontManager* fonts = FontManager::Instance()) fonts->ChangeCNFont(&Object());
}

void BikeSelection::Update() {
    RectTransform* preview = bikeRenderer ? bikeRenderer->Object().GetComponent<RectTransform>() : nullptr;
    if (!preview) return;
    // The resting place is taken once, before the first offset is applied; taking it later would
    // include the bob and let the picture drift.
    if (!isPreviewRestTaken) {
        previewRestPosition = preview->anchoredPosition;
        isPreviewRestTaken = true;
    }
    // Unscaled time keeps the picture moving when game time is slowed or stopped. The offset
    // starts from the resting place every frame, swinging between -BOB_HEIGHT and +BOB_HEIGHT.
    bobSeconds += GetTime().unscaledDeltaTime;
    preview->anchoredPosition = previewRestPosition + Vec2{0, BOB_HEIGHT * std::sin(bobSeconds * BOB_SPEED)};
}

// Null for an index outside the catalogue. The pointer goes into `bikes`, so it is good only while
// that vector is unchanged.
const std::shared_ptr<VanityItemBike>* BikeSelection::BikeAt(int index) const {
    if (index < 0 || index >= static_cast<int>(bikes.size())) return nullptr;
    return &bikes[static_cast<std::size_t>(index)];
}

void BikeSelection::CreateButtons() {
    isNewIndex = -1;
    bikeSelectionButtons.clear();
    RectTransform* content = Wiring::Required(scrollRectContent, OWNER, "scrollRectContent");
    if (!content || !bikeButtonTemplate) return;
    for (std::size_t i = 0; i < bikes.size(); ++i) {
        const VanityItemBike& bike = *bikes[i];
        GameObject& cell = GetWorld().Instantiate(*bikeButtonTemplate, {}, 0, &content->Object());
        auto* button = cell.GetComponent<BikeSelectButton>();
        if (!button) continue;
        if (Image* picture = Wiring::Required(button->bikeRenderer, "BikeSelectButton", "bikeRenderer")) picture->sprite = Sprite::Load(CellArt(bike));
        button->vanityBikeIndex = static_cast<int>(i);
        button->SetBikeSelection(*this);
        button->SetAsNew(bike.isNew);
        button->SetRarity(bike.rarity);
        button->SetUnlocked(bike.unlocked, bike.unlockAtCC);
        if (bike.isNew) isNewIndex = static_cast<int>(i);
        bikeSelectionButtons.emplace_back(*button);
    }
}

void BikeSelection::UpdateButtons() {
    isNewIndex = -1;
    // Cells and bikes are paired by position. The double bound also covers a call before
    // CreateButtons has run, when there are no cells yet.
    for (std::size_t i = 0; i < bikes.size() && i < bikeSelectionButtons.size(); ++i) {
        BikeSelectButton* button = bikeSelectionButtons[i].Get();
        if (!button) continue;
        const VanityItemBike& bike = *bikes[i];
        button->SetUnlocked(bike.unlocked, bike.unlockAtCC);
        button->SetRarity(bike.rarity);
        button->SetAsNew(bike.isNew);
        if (bike.isNew) isNewIndex = static_cast<int>(i);
    }
    RefreshSelectLabel();
}

void BikeSelection::OnBikeSelecButtonClicked(BikeSelectButton& btn) {
    if (btn.IsShowingNew()) {
        isNewIndex = -1;
        btn.SetAsNew(false);
    }
    currentIndex = btn.vanityBikeIndex;
    // For an owned bike this call already saves the choice, which is why the method can return
    // below; a bike not owned goes on to the video offer.
    UpdatePreviewSprite();
    const auto* bike = BikeAt(currentIndex);
    RefreshSelectLabel();
    if (bike && (*bike)->unlocked) return;
    SaveState& state = SaveSystem::Instance().GetState();
    state.VIDEO_TRY_BIKE = currentIndex;
    SaveSystem::Instance().SetState(state, false);
    if (VideoQuestion* question = Wiring::Required(videoQuestion, OWNER, "videoQuestion"); question && bike) {
        // The answer may come after the garage is destroyed; the Ref then gives null and nothing
        // happens.
        Ref<BikeSelection> self(*this);
        question->Ask(Sprite::Load(LargeArt(**bike)), Translations::Get("TRY_BIKE_QUESTION_TITLE"),
                      Translations::Get("TRY_BIKE_QUESTION_BODY"), [self] {
                          if (BikeSelection* selection = self.Get()) selection->PlayVideoToTryIt();
                      });
        return;
    }
    PlayVideoToTryIt();
}

// Brings the preview, the popup picture, the rarity flag, the name and the lock in line with
// currentIndex. It is more than a drawing step: for an owned bike it also saves the index and
// makes it the player's bike.
void BikeSelection::UpdatePreviewSprite() {
    if (bikes.empty()) return;
    // With 6 bikes, 9 becomes 5 and -1 becomes 0. The empty case has to return first, as
    // std::clamp is undefined when the upper bound is below the lower.
    currentIndex = std::clamp(currentIndex, 0, static_cast<int>(bikes.size()) - 1);
    const std::shared_ptr<VanityItemBike>& bike = bikes[static_cast<std::size_t>(currentIndex)];
    const Sprite large = Sprite::Load(LargeArt(*bike));
    Image* preview = Wiring::Required(bikeRenderer, OWNER, "bikeRenderer");
    if (preview) preview->sprite = large;
    if (Image* popupImage = Wiring::Required(tryItPopupBikeRenderer, OWNER, "tryItPopupBikeRenderer")) {
        popupImage->sprite = large;
        popupImage->color = unlockPreviewColor;
    }
    if (RarityFlag* flag = Wiring::Required(rarityFlag, OWNER, "rarityFlag")) flag->SetRarity(bike->rarity);
    if (Text* name = Wiring::Required(bikeNameText, OWNER, "bikeNameText")) name->text = Localization::ShownBikeName(bike->name);
    if (bike->unlocked) {
        SaveState& state = SaveSystem::Instance().GetState();
        state.SELECTED_BIKE = currentIndex;
        SaveSystem::Instance().SetState(state, false);
        VanitySettings::Instance().UpdatePlayerVanityBike(bike);
        if (preview) preview->color = unlockPreviewColor;
        if (GameObject* lock = Wiring::Required(lockContainer, OWNER, "lockContainer")) lock->SetActive(false);
    } else {
        if (preview) preview->color = lockColor;
        if (GameObject* lock = Wiring::Required(lockContainer, OWNER, "lockContainer")) lock->SetActive(true);
    }
}

// The first callback opens the popup, the second shows the notice. Both check a Ref, because the
// garage can be gone before either runs.
void BikeSelection::PlayVideoToTryIt() {
    Ref<BikeSelection> self(*this);
    GarageVideoOffer::Request(
        [self] {
            if (BikeSelection* selection = self.Get()) selection->ShowTryItPopup();
        },
        [self] {
            if (BikeSelection* selection = self.Get()) selection->ShowNoVideoNotice();
        });
}

// While the popup shows, the back button closes it (and the garage stays).
void BikeSelection::ShowTryItPopup() {
    SetTryBike();
    GameObject* popup = Wiring::Required(tryItPopup, OWNER, "tryItPopup");
    if (!popup) return;
    popup->SetActive(true);
    if (AndroidBackButton* back = AndroidBackButton::Instance()) {
        back->OnAndroidBackbutton.Remove(*this, &BikeSelection::CloseTryItPopup);
        back->OnAndroidBackbutton.Add(*this, &BikeSelection::CloseTryItPopup);
    }
}

bool BikeSelection::IsTryItPopupOpen() const { return tryItPopup && tryItPopup->ActiveSelf(); }

// Makes the bike the player's without ownership: SELECTED_BIKE and previousIndex stay as they
// were, so the saved choice is untouched and SelectCurrentBike still returns to the bike in use.
void BikeSelection::SetTryBike() {
    const auto* bike = BikeAt(currentIndex);
    if (!bike) return;
    VanitySettings::Instance().UpdatePlayerVanityBike(*bike);
    if (Image* preview = Wiring::Required(bikeRenderer, OWNER, "bikeRenderer")) preview->color = unlockPreviewColor;
    if (GameObject* lock = Wiring::Required(lockContainer, OWNER, "lockContainer")) lock->SetActive(false);
}

void BikeSelection::ShowNoVideoNotice() {
    GameObject* notice = Wiring::Required(noVideoNotice, OWNER, "noVideoNotice");
    if (!notice) return;
    notice->SetActive(true);
    Ref<GameObject> noticeRef(*notice);
    // The tween serves only as a timer: its value is not used. Unscaled, it runs out even while
    // game time is stopped.
    Tweens::Float(*notice, "NoVideoNotice", 0, 1, NOTICE_SECONDS, Ease::Linear, {}).Unscaled().OnComplete([noticeRef] {
        if (GameObject* shown = noticeRef.Get()) shown->SetActive(false);
    });
}

// Say bike 0 is in use. Confirming owned bike 2 moves previousIndex to 2; confirming bike 4, not
// owned, then sets currentIndex back to 2 and shows that bike again.
void BikeSelection::SelectCurrentBike() {
    const auto* bike = BikeAt(currentIndex);
    if (bike && (*bike)->unlocked) {
        SaveState& state = SaveSystem::Instance().GetState();
        state.SELECTED_BIKE = currentIndex;
        previousIndex = currentIndex;
        SaveSystem::Instance().SetState(state, true);
        RefreshSelectLabel();
        return;
    }
    currentIndex = previousIndex;
    UpdatePreviewSprite();
    RefreshSelectLabel();
}

void BikeSelection::ShowRiddenBike() {
    const std::shared_ptr<VanityItemBike>& ridden = VanitySettings::Instance().GetPlayerVanity().bike;
    const auto found = std::find_if(bikes.begin(), bikes.end(), [&](const auto& bike) {
        return ridden && bike && bike->name == ridden->name;
    });
    // The position of the name match becomes the index, so the third entry gives 2. With no ridden
    // bike or no match, the bike in use is shown.
    currentIndex = found != bikes.end() ? static_cast<int>(found - bikes.begin()) : previousIndex;
    UpdatePreviewSprite();
    const auto* bike = BikeAt(currentIndex);
    if (bike && (*bike)->unlocked) {
        // An owned bike tapped last visit is the racing bike already (as after a new start): in use,
        // and where the preview returns from a bike not owned.
        previousIndex = currentIndex;
    } else if (bike) {
        // Only a watched try-it video makes a bike not owned the ridden one: it shows as tried.
        SetTryBike();
    }
    RefreshSelectLabel();
}

// A bike not owned gets its own term before the indices are compared. Among owned ones, with
// previousIndex at 2 the label says in use for bike 2 and takes the other term for bike 5, so
// callers must set both indices first.
void BikeSelection::RefreshSelectLabel() {
    Text* label = Wiring::Required(lockInBikeButtonText, OWNER, "lockInBikeButtonText");
    const auto* bike = BikeAt(currentIndex);
    if (!label || !bike) return;
    if (!(*bike)->unlocked) {
        label->text = Translations::Get("49");
    } else {
        label->text = Translations::Get(currentIndex == previousIndex ? "BIKE_IN_USE" : "71");
    }
}

void BikeSelection::CloseTryItPopup() {
    // Undoes what ShowTryItPopup added: with the popup closed, the back button must no longer be
    // caught here.
    if (AndroidBackButton* back = AndroidBackButton::Instance()) back->OnAndroidBackbutton.Remove(*this, &BikeSelection::CloseTryItPopup);
    if (GameObject* popup = Wiring::Required(tryItPopup, OWNER, "tryItPopup")) popup->SetActive(false);
}
