#include "screens/PauseMenu.hpp"

#include "screens/ScreenSwitches.hpp"

#include <utility>

#include "audio/SoundManager.hpp"
#include "career/LevelController.hpp"
#include "career/SaveSystem.hpp"
#include "career/VanitySettings.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/ExternalPage.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/core/Wiring.hpp"
#include "race/ReplayStore.hpp"
#include "base/AndroidBackButton.hpp"
#include "base/FontManager.hpp"
#include "screens/InfoPopup.hpp"
#include "base/Localization.hpp"
#include "screens/MessagePopup.hpp"
#include "screens/OptionsPanel.hpp"
#include "screens/PopupPattern.hpp"
#include "base/SceneChanger.hpp"

namespace {

constexpr std::string_view OWNER = "PauseMenu";

Event<>* BackButton() {
    AndroidBackButton* button = AndroidBackButton::Instance();
    return button ? &button->OnAndroidBackbutton : nullptr;
}

}  // namespace

bool PauseMenu::TakeReopenRequest() {
    return std::exchange(ScreenSwitches::Instance().isPauseMenuReopenDue, false);
}

// Besides the normal enable, Show calls this by hand when the object is still active. With no
// sound manager both icons show the checkmark, since nothing is known to be muted.
void PauseMenu::OnEnable() {
    GetWorld().time.timeScale = 0;
    SoundManager* sound = SoundManager::Instance();
    if (sound) sound->PauseSFX();
    SetIcon(soundImage, !(sound && sound->IsSFXMuted()));
    SetIcon(musicImage, !(sound && sound->IsMusicMuted()));
    if (FontManager* fonts = FontManager::Instance()) fonts->ChangeCNFont(&Object());
}

// Either entry may be bound, depending on isOpen and isArmed, so both are removed. Time is
// restored only for an open menu, because Close has already done it for a closed one.
void PauseMenu::OnDestroy() {
    if (Event<>* back = BackButton()) {
        back->Remove(*this, &PauseMenu::Close);
        back->Remove(*this, &PauseMenu::Show);
    }
    if (isOpen) GetWorld().time.timeScale = 1;
}

bool PauseMenu::IsRaceScene() const { return GetWorld().ActiveScene().Name() == RACE_SCENE; }

void PauseMenu::Show() {
    if (isOpen) return;
    isOpen = true;
    if (Event<>* back = BackButton()) {
        // Show gives way to Close on the same event, so the next back press closes the menu
        // instead of reaching Show again.
        back->Remove(*this, &PauseMenu::Show);
        back->Add(*this, &PauseMenu::Close);
    }
    // Still closing: it comes back without being enabled again, and stops the game as it does then.
    if (Object().ActiveSelf()) OnEnable();
    PopupPattern::Open(Object(), boxTransition, overlayTransition);
    onOpened();
}

void PauseMenu::Close() {
    if (!isOpen) return;
    isOpen = false;
    if (Event<>* back = BackButton()) {
        back->Remove(*this, &PauseMenu::Close);
        // On the map, or after EndPausing, no entry is put back, so the back button no longer
        // opens this menu.
        if (IsRaceScene() && isArmed) back->Add(*this, &PauseMenu::Show);
    }
    Ref<PauseMenu> self(this);
    PopupPattern::Close(Object(), boxTransition, overlayTransition, [self] { return self && !self->isOpen; });
    // At once, while the box is still on its way out.
    GetWorld().time.timeScale = 1;
    if (SoundManager* sound = SoundManager::Instance()) sound->ResumeSFX();
    onClosing();
}

void PauseMenu::ArmBackButton() {
    isArmed = true;
    if (GameObject* button = Wiring::Required(pauseButton, OWNER, "pauseButton")) button->SetActive(true);
    if (isOpen) return;
    if (Event<>* back = BackButton()) {
        back->Remove(*this, &PauseMenu::Show);
        back->Add(*this, &PauseMenu::Show);
    }
}

// A menu that is open at this moment keeps its Close entry and can still be dismissed. Clearing
// isArmed stops that Close from binding Show again.
void PauseMenu::EndPausing() {
    isArmed = false;
    if (Event<>* back = BackButton()) back->Remove(*this, &PauseMenu::Show);
    // Also called as the race is torn down, when the button may already be gone.
    if (GameObject* button = pauseButton.Get()) button->SetActive(false);
}

void PauseMenu::HoldBackButton() {
    if (Event<>* back = BackButton()) back->Remove(*this, &PauseMenu::Close);
    // Enter answers the popup in front, even while its own button still waits out its delay.
    if (Button* resume = Wiring::Required(resumeButton, OWNER, "resumeButton")) resume->isSubmit = false;
}

void PauseMenu::TakeBackButton() {
    if (!isOpen) return;
    if (Button* resume = Wiring::Required(resumeButton, OWNER, "resumeButton")) resume->isSubmit = true;
    if (Event<>* back = BackButton()) {
        back->Remove(*this, &PauseMenu::Close);
        back->Add(*this, &PauseMenu::Close);
    }
}

void PauseMenu::SetIcon(const Ref<Image>& image, bool isOn) const {
    if (Image* icon = image.Get()) icon->sprite = isOn ? checkmarkSprite : crossSprite;
}

// The on state is read back from the sprite by comparing textures. A missing image counts as off,
// so the toggles then take the unmute branch.
bool PauseMenu::IconIsOn(const Ref<Image>& image) const {
    const Image* icon = image.Get();
    return icon && icon->sprite.texture == checkmarkSprite.texture;
}

void PauseMenu::ToggleSound() {
    SoundManager* sound = SoundManager::Instance();
    // The icon decides: it is what the player pressed.
    if (IconIsOn(soundImage)) {
        SetIcon(soundImage, false);
        if (sound) sound->MuteSFX();
    } else {
        SetIcon(soundImage, true);
        if (sound) sound->UnmuteSFX();
    }
}

void PauseMenu::ToggleMusic() {
    SoundManager* sound = SoundManager::Instance();
    if (IconIsOn(musicImage)) {
        SetIcon(musicImage, false);
        if (sound) sound->MuteMusic();
    } else {
        SetIcon(musicImage, true);
        if (sound) sound->UnmuteMusic();
    }
}

void PauseMenu::ResetProgress() {
    MessagePopup* confirm = Wiring::Required(resetConfirm, OWNER, "resetConfirm");
    // Without it progress is never reset: the reset needs the player's yes.
    if (!confirm) return;
    const SaveState& state = SaveSystem::Instance().GetState();
    HoldBackButton();
    confirm->Show(Translations::Format("RESET_CONFIRM_BODY", state.LEVELS_UNLOCKED, state.PLAYER_COINS));
}

void PauseMenu::ConfirmReset() {
    if (MessagePopup* confirm = Wiring::Required(resetConfirm, OWNER, "resetConfirm")) confirm->Close();
    Close();
    // The state first: the first track is laid out for the engine class it is raced in.
    SaveSystem::Instance().ResetState();
    // The old career's runs go with it, or its best runs would ride as the new career's ghosts. Only
    // once the fresh save is on disk: a reset that could not be written leaves the old career there,
    // and its runs with it.
    if (SaveSystem::Instance().CanWriteToDisk() && SaveSystem::Instance().LastWriteError().empty()) static_cast<void>(ReplayStore::EraseAll());
    // Ownership is read again from the fresh state, so only the first bike is owned and ridden.
    const auto& bikes = VanitySettings::Instance().LoadBikes(true);
    if (!bikes.empty()) VanitySettings::Instance().UpdatePlayerVanityBike(bikes.front());
    if (LevelController* championship = LevelController::Instance()) {
        championship->CreateNewLevel(1);
        championship->UpdatePlayerName(SaveSystem::Instance().GetState().PLAYER_NAME);
    }
    if (SceneChanger* changer = SceneChanger::Instance()) changer->LoadSceneAsync(std::string(MAP_SCENE), true);
}

void PauseMenu::OnIntroBtn() {
    InfoPopup* help = Wiring::Required(infoPop, OWNER, "infoPop");
    if (!help) return;
    HoldBackButton();
    help->Show();
}

void PauseMenu::OnOptionsBtn() {
    OptionsPanel* options = Wiring::Required(optionsPanel, OWNER, "optionsPanel");
    if (!options) return;
    HoldBackButton();
    options->Show();
}

// The map's rating page; the button is only built when the game has one.
void PauseMenu::OnRateBtn() {
    if (!LevelSelectController::RatePage().empty()) ExternalPage::Open(LevelSelectController::RatePage());
}

void PauseMenu::ShowPage(std::string_view titleTerm, std::string_view bodyTerm) {
    MessagePopup* page = Wiring::Required(pagePopup, OWNER, "pagePopup");
    if (!page) return;
    HoldBackButton();
    page->Show(Translations::Get(titleTerm), Translations::Get(bodyTerm));
}

void PauseMenu::OnNoticeusBtn() { ShowPage("ABOUT_TITLE", "ABOUT_BODY"); }

void PauseMenu::OnShareBtn() { ShowPage("PRIVACY_TITLE", "PRIVACY_BODY"); }

void PauseMenu::OnLicencesBtn() { ShowPage("LICENCES_TITLE", "LICENCES_BODY"); }

void PauseMenu::SwitchLanguage() {
    Localization::ChooseLanguage(Localization::NextLanguage());
    if (LevelController* championship = LevelController::Instance()) {
        championship->UpdatePlayerName(SaveSystem::Instance().GetState().PLAYER_NAME);
    }
    // The texts are made with their screen; the screen is made again in the new language.
    Close();
    ScreenSwitches::Instance().isPauseMenuReopenDue = true;
    if (SceneChanger* changer = SceneChanger::Instance()) {
        changer->LoadSceneAsync(GetWorld().ActiveScene().Name(), true);
    }
}

void PauseMenu::LeaveRace() {
    // Closing comes first so that onLeave listeners find the menu closed and time running.
    Close();
    onLeave();
}
