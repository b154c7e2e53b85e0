/*
 * Runs the championship map from arrival until the player leaves for a race or the main menu.
 * Start hooks the back button and begins ScreenStart, which mends the save, builds the strip and
 * then lets the celebration, the cup victory, the tutorial and the rating popup follow. The back
 * button's handler is swapped as a popup or the garage takes over, with `isInGarage` deciding
 * which one of the map's own returns. `unlockedNewLevel` carries a fresh win from ScreenStart to
 * StartLevel, which only then creates the next level.
 */
#include "screens/LevelSelectController.hpp"

#include "screens/ScreenSwitches.hpp"

#include "ads/SDK.hpp"
#include "audio/SoundManager.hpp"
#include "career/GrandPrix.hpp"
#include "career/LevelController.hpp"
#include "career/SaveSystem.hpp"
#include "career/UpgradeShop.hpp"
#include "career/Wallet.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/ExternalPage.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "race/RaceSession.hpp"
#include "base/AndroidBackButton.hpp"
#include "screens/CoinCountUp.hpp"
#include "base/FontManager.hpp"
#include "screens/LevelButtonContainer.hpp"
#include "base/SceneChanger.hpp"
#include "screens/ScreenTransitioner.hpp"
#include "base/UITransitions.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/core/Wiring.hpp"
#include "track/EnvironmentDecider.hpp"

#include "BuildPages.hpp"

#include <optional>
#include <string>

namespace {

constexpr std::string_view OWNER = "LevelSelectController";

}  // namespace

std::string_view LevelSelectController::RatePage() {
    // An override wins even when it is empty, which keeps the rating popup away. The view points
    // into the stored string, so it must not be kept across a change of the override.
    if (const auto& page = ScreenSwitches::Instance().ratePageOverride) return *page;
    return BUILD_RATE_PAGE;
}

void LevelSelectController::SetRatePageForTests(std::string page) {
    ScreenSwitches::Instance().ratePageOverride = std::move(page);
}

void LevelSelectController::ClearRatePageForTests() { ScreenSwitches::Instance().ratePageOverride.reset(); }

namespace {

// The popup pattern: the box scales out, the overlay fades out and its end hides the popup.
void ClosePopup(GameObject& popup) {
    GameObject* box = popup.FindChild("Box");
    GameObject* overlay = popup.FindChild("Overlay");
    auto* boxTransition = box ? box->GetComponent<UITransitions>() : nullptr;
    auto* overlayTransition = overlay ? overlay->GetComponent<UITransitions>() : nullptr;
    // With either transition missing the popup is hidden at once; otherwise no fade would end and
    // it would stay up.
    if (!boxTransition || !overlayTransition) {
        popup.SetActive(false);
        return;
    }
    boxTransition->ScaleOut();
    Ref<GameObject> popupRef(popup);
    // The popup stays active until the fade ends, so its active state alone cannot tell that it is
    // closing.
    overlayTransition->FadeOut([popupRef] {
        if (GameObject* closed = popupRef.Get()) closed->SetActive(false);
    });
}

}  // namespace

void LevelSelectController::Start() {
    if (AndroidBackButton* back = AndroidBackButton::Instance())
        back->OnAndroidBackbutton.Add(*this, &LevelSelectController::BackToMenu);
    StartSequence(ScreenStart());
}

// A save holding a track number outside the championship is raced on the nearest real track.
void LevelSelectController::MendTrackNumber() {
    SaveState& state = SaveSystem::Instance().GetState();
    const int mended = GrandPrix::ClampTrack(state.LEVELS_UNLOCKED);
    // A good number leaves the championship's level alone; ScreenStart still has to read from it
    // whether the last race was won.
    if (mended == state.LEVELS_UNLOCKED) return;
    Log::Warn("The save's track number {} is outside the championship; the map shows track {}", state.LEVELS_UNLOCKED, mended);
    state.LEVELS_UNLOCKED = mended;
    SaveSystem::Instance().SetState(state, false);
    // The level is made again for the mended number, so that the race agrees with the save.
    if (LevelController* championship = LevelController::Instance()) championship->CreateNewLevel(mended);
}

Sequence LevelSelectController::ScreenStart() {
    if (SoundManager* sound = SoundManager::Instance()) sound->OnMenuMusic();
    MendTrackNumber();
    LevelController* championship = LevelController::Instance();
    // Read after the mending, which may have replaced the level.
    unlockedNewLevel = championship && championship->GetCurrentLevel().completed;
    co_await WaitEndOfFrame();

    if (LevelButtonContainer* strip = Wiring::Required(levelButtonContainer, OWNER, "levelButtonContainer")) {
        strip->Create();
        // Needs the cups that Create has just made.
        if (unlockedNewLevel) strip->UnlockNextLevel();
    }
    // After the strip, whose cups bring their own labels.
    if (FontManager* fonts = FontManager::Instance()) fonts->ChangeCNFont();
    // The popups wait for the win's stamp and unlock, which they would otherwise hide.
    if (unlockedNewLevel) co_await WaitSeconds(LevelButtonContainer::CELEBRATION_SECONDS);
    // The save already counts the next track: 7 unlocked means track 6 was just won. Only a finals
    // brings the cup victory.
    if (const int won = SaveSystem::Instance().GetState().LEVELS_UNLOCKED - 1; unlockedNewLevel && GrandPrix::IsFinals(won)) {
        ShowCupVictory(won);
        Ref<LevelSelectController> self(this);
        // Goes on as soon as the popup starts to close, or at once if there is none to show. The
        // Ref ends the wait if the screen is destroyed meanwhile.
        co_await WaitUntil([self] { return !self || !self->IsCupVictoryShown(); });
    }

    // Fetched after the waits, so the checks below see the coins as they are now.
    SaveState& state = SaveSystem::Instance().GetState();
    if (!state.TUTORIAL_COMPLETE && UpgradeShop::CanAffordAnUpgrade(state)) {
        if (GameObject* tutorial = Wiring::Required(tutorialOverlay, OWNER, "tutorialOverlay")) {
            tutorial->SetActive(true);
            HoldBackKey(&LevelSelectController::CloseTutorial);
        }
        // Marked as it opens, not as it closes, so leaving the map midway does not bring it back.
        state.TUTORIAL_COMPLETE = true;
        SaveSystem::Instance().SetState(state, true);
    }

    // Asks once: there must be a page to open, more than REVIEW_AFTER_UNLOCKED tracks unlocked,
    // and no earlier showing on record. The count goes up when the popup is shown, whether or not
    // the player rates.
    if (!RatePage().empty() && state.LEVELS_UNLOCKED > REVIEW_AFTER_UNLOCKED && SettingsStore::GetInt(REVIEWED_KEY, 0) <= 0) {
        OpenReviewPop();
        SettingsStore::SetInt(REVIEWED_KEY, SettingsStore::GetInt(REVIEWED_KEY, 0) + 1);
        // Written at once: the popup must not come back after a crash either.
        static_cast<void>(SettingsStore::Save());
    }
}

// While a popup of the map shows, the back button closes it instead of leaving the map.
void LevelSelectController::HoldBackKey(void (LevelSelectController::*close)()) {
    AndroidBackButton* back = AndroidBackButton::Instance();
    if (!back) return;
    back->OnAndroidBackbutton.Remove(*this, &LevelSelectController::BackToMenu);
    // Removed before it is added, so that one press never closes twice.
    back->OnAndroidBackbutton.Remove(*this, close);
    back->OnAndroidBackbutton.Add(*this, close);
}

// The popup is gone: the back button leaves the map again, unless the popup led into the garage,
// whose own way back is in place.
void LevelSelectController::ReleaseBackKey(void (LevelSelectController::*close)()) {
    AndroidBackButton* back = AndroidBackButton::Instance();
    if (!back) return;
    back->OnAndroidBackbutton.Remove(*this, close);
    // TransitionToLevelSelect is already registered here; adding BackToMenu as well would make one
    // press leave both the garage and the map.
    if (isInGarage) return;
    back->OnAndroidBackbutton.Remove(*this, &LevelSelectController::BackToMenu);
    back->OnAndroidBackbutton.Add(*this, &LevelSelectController::BackToMenu);
}

void LevelSelectController::Update() {
    // Scaled by the frame time, so the drift keeps the same speed at any frame rate.
    if (GameObject* camera = Wiring::Required(cam, OWNER, "cam")) camera->GetTransform().localPosition.x += CAMERA_SPEED * GetTime().deltaTime;
}

// The service may already be gone while the application quits.
void LevelSelectController::OnDestroy() {
    AndroidBackButton* back = AndroidBackButton::Instance();
    if (!back) return;
    // A popup may be open at this moment, so all three close handlers go, along with whichever of
    // the map's own two is in place.
    back->OnAndroidBackbutton.Remove(*this, &LevelSelectController::CloseReviewPop);
    back->OnAndroidBackbutton.Remove(*this, &LevelSelectController::CloseTutorial);
    back->OnAndroidBackbutton.Remove(*this, &LevelSelectController::CloseCupVictory);
    back->OnAndroidBackbutton.Remove(*this, isInGarage ? &LevelSelectController::TransitionToLevelSelect
                                                       : &LevelSelectController::BackToMenu);
}

void LevelSelectController::BackToMenu() {
    if (SceneChanger* changer = SceneChanger::Instance()) changer->LoadSceneAsync("MainMenu", true);
}

void LevelSelectController::StartLevel() {
    LevelController* championship = LevelController::Instance();
    // After a win the championship still holds the finished level; without this step it would be
    // raced again. The flag is cleared so that a second call does not create the level anew.
    if (unlockedNewLevel && championship) {
        championship->CreateNewLevel(SaveSystem::Instance().GetState().LEVELS_UNLOCKED);
        unlockedNewLevel = false;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->MenuMusicFade();
    // Nothing to write: every change made on the map is written where it is made.
    if (SceneChanger* changer = SceneChanger::Instance()) changer->LoadSceneAsync("Game", true);
}

void LevelSelectController::StartTimeTrial(int track) {
    // Only a won track: a damaged call must not open a track the player has not reached.
    if (track < 1 || track >= SaveSystem::Instance().GetState().LEVELS_UNLOCKED) return;
    // Set before the scene change, so that the choice is in place when the race scene loads.
    RaceSession::Instance().SetTimeTrial(track);
    StartLevel();
}

void LevelSelectController::TransitionToBikeSelect() {
    ScreenTransitioner* slide = screenTransition ? screenTransition->GetComponent<ScreenTransitioner>() : nullptr;
    // The flag and the back button change only after the slide has agreed to start, so a refused
    // slide leaves both matching the screen.
    if (!slide || isInGarage || !slide->TransitionToBikeSelect()) return;
    isInGarage = true;
    // The garage is the map's interstitial placement; the ad service decides whether one shows.
    if (SDK* ads = SDK::Instance()) ads->Inters();
    if (AndroidBackButton* back = AndroidBackButton::Instance()) {
        back->OnAndroidBackbutton.Remove(*this, &LevelSelectController::BackToMenu);
        back->OnAndroidBackbutton.Add(*this, &LevelSelectController::TransitionToLevelSelect);
    }
}

void LevelSelectController::TransitionToLevelSelect() {
    ScreenTransitioner* slide = screenTransition ? screenTransition->GetComponent<ScreenTransitioner>() : nullptr;
    // Unlike the way in, a missing transitioner does not stop the return: the player must always
    // be able to get the map's back button again.
    if (!isInGarage || (slide && !slide->TransitionToLevelSelect())) return;
    isInGarage = false;
    if (AndroidBackButton* back = AndroidBackButton::Instance()) {
        back->OnAndroidBackbutton.Remove(*this, &LevelSelectController::TransitionToLevelSelect);
        back->OnAndroidBackbutton.Add(*this, &LevelSelectController::BackToMenu);
    }
}

void LevelSelectController::OpenReviewPop() {
    GameObject* popup = Wiring::Required(reviewPopup, OWNER, "reviewPopup");
    // A popup already up has taken the back button before.
    if (!popup || popup->ActiveSelf()) return;
    popup->SetActive(true);
    HoldBackKey(&LevelSelectController::CloseReviewPop);
}

void LevelSelectController::CloseReviewPop() {
    if (GameObject* popup = Wiring::Required(reviewPopup, OWNER, "reviewPopup"); popup && popup->ActiveSelf()) ClosePopup(*popup);
    // Done even if the popup was no longer active, so the map's own handler is restored in either
    // case.
    ReleaseBackKey(&LevelSelectController::CloseReviewPop);
}

void LevelSelectController::AddRateCoins(int count) {
    if (CoinCountUp* coins = Wiring::Required(coinCountUp, OWNER, "coinCountUp")) {
        // The counter takes the coins when there is one; without it they go straight into the
        // wallet, so the reward is not lost with the display.
        coins->AddCoins(count);
    } else {
        Wallet::Instance().Bank(count);
    }
    // Written now: a player who closes the game on the map keeps the coins.
    SaveSystem::Instance().SaveStateToDisk();
}

void LevelSelectController::RateGame() {
    // A second press while the popup closes must not pay twice.
    if (hasRated) return;
    hasRated = true;
    ExternalPage::Open(RatePage());
    // Paid for the press itself: nothing is read back from the page about a rating.
    AddRateCoins(RATE_COINS);
    CloseReviewPop();
}

void LevelSelectController::ShowCupVictory(int finalsTrack) {
    GameObject* popup = Wiring::Required(cupVictoryPopup, OWNER, "cupVictoryPopup");
    if (!popup) return;
    const EnvType env = EnvironmentDecider::GetEnvType(finalsTrack);
    // An environment without a picture of its own leaves the image as it was.
    if (Image* cup = Wiring::Required(cupVictoryImage, OWNER, "cupVictoryImage"); cup && static_cast<size_t>(env) < cupSprites.size()) {
        cup->sprite = cupSprites[static_cast<size_t>(env)];
    }
    if (Text* name = Wiring::Required(cupVictoryName, OWNER, "cupVictoryName")) name->text = LevelButtonContainer::CupName(env);
    popup->SetActive(true);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->OnUpgradeCC();
        sound->OnCrowdCheer(true);
    }
    HoldBackKey(&LevelSelectController::CloseCupVictory);
}

bool LevelSelectController::IsCupVictoryShown() const {
    const GameObject* popup = Wiring::Required(cupVictoryPopup, OWNER, "cupVictoryPopup");
    // Counts as gone from the moment it starts closing, which lets ScreenStart move on without
    // waiting for the fade.
    return popup && popup->ActiveSelf() && !isCupVictoryClosing;
}

void LevelSelectController::CloseCupVictory() {
    // The popup stays active during the fade, so the flag is what stops a second press from
    // starting the transitions over.
    if (GameObject* popup = Wiring::Required(cupVictoryPopup, OWNER, "cupVictoryPopup"); popup && popup->ActiveSelf() && !isCupVictoryClosing) {
        isCupVictoryClosing = true;
        ClosePopup(*popup);
    }
    ReleaseBackKey(&LevelSelectController::CloseCupVictory);
}

void LevelSelectController::LendBackKey() {
    AndroidBackButton* back = AndroidBackButton::Instance();
    if (!back) return;
    // Takes off both of the map's own handlers, whichever is in place, so another owner can have
    // the button until TakeBackKey is called.
    back->OnAndroidBackbutton.Remove(*this, &LevelSelectController::BackToMenu);
    back->OnAndroidBackbutton.Remove(*this, &LevelSelectController::TransitionToLevelSelect);
}

void LevelSelectController::TakeBackKey() {
    AndroidBackButton* back = AndroidBackButton::Instance();
    if (!back) return;
    // Chosen when the button comes back, not when it was lent, so it fits the screen the player is
    // on by then.
    void (LevelSelectController::*own)() =
        isInGarage ? &LevelSelectController::TransitionToLevelSelect : &LevelSelectController::BackToMenu;
    back->OnAndroidBackbutton.Remove(*this, own);
    back->OnAndroidBackbutton.Add(*this, own);
}

void LevelSelectController::CloseTutorial() {
    if (GameObject* tutorial = Wiring::Required(tutorialOverlay, OWNER, "tutorialOverlay"); tutorial && tutorial->ActiveSelf()) ClosePopup(*tutorial);
    // Also reached when the overlay is already hidden, so the back button never stays with a
    // closed tutorial.
    ReleaseBackKey(&LevelSelectController::CloseTutorial);
}
