#include "hud/UIController.hpp"

#include "presentation/LandingFeedback.hpp"

#include <cmath>

#include "ads/SDK.hpp"
#include "career/LootCrate.hpp"
#include "career/LevelController.hpp"
#include "career/SaveSystem.hpp"
#include "career/VanitySettings.hpp"
#include "career/Wallet.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "base/SimplePool.hpp"
#include "race/BikePhysics.hpp"
#include "race/CleanLanding.hpp"
#include "hud/Countdown.hpp"
#include "race/FirstJumpLesson.hpp"
#include "hud/Placement.hpp"
#include "hud/PlacementMarker.hpp"
#include "hud/PlayText.hpp"
#include "race/PlayerScore.hpp"
#include "race/RaceSounds.hpp"
#include "race/SpinChecker.hpp"
#include "hud/WinnerList.hpp"
#include "base/AndroidBackButton.hpp"
#include "screens/BoxVideoRewardScreen.hpp"
#include "screens/CoinCounter.hpp"
#include "screens/RewardScreen.hpp"
#include "base/SceneChanger.hpp"
#include "base/UITransitions.hpp"
#include "screens/VideoRewardScreen.hpp"

namespace {

constexpr std::string_view OWNER = "UIController";

Event<>* BackButton() {
    AndroidBackButton* button = AndroidBackButton::Instance();
    return button ? &button->OnAndroidBackbutton : nullptr;
}

}  // namespace

void UIController::Awake() {
    if (feedbackTemplate) SimplePool::Preload(*feedbackTemplate, PRELOADED_BANNERS);
}

void UIController::Update() {
    const BikePhysics* physics = playerPhysics.Get();
    // The first race's lesson already says to hold.
    const FirstJumpLesson* lesson = firstJumpLesson.Get();
    const bool isLessonAsking = lesson && lesson->CurrentStep() == FirstJumpLesson::Step::Start;
    if (physics && !playTextShowed && physics->GetNeedShowPlayText() && !isLessonAsking) ShowPlayText();
    // The hint has done its work once the bike rolls.
    if (PlayText* hint = Wiring::Required(playText, OWNER, "playText");
        hint && physics && physics->GetMoveSpeed() > 0 && hint->Object().ActiveSelf()) {
        hint->Object().SetActive(false);
    }
}

void UIController::OnDestroy() {
    UnsubscribePlayer();
    // However the race was left, its outcome reaches the disk.
    if (isPlayerDone || hasCrashed) EndRaceWrites();
    if (Event<>* back = BackButton()) {
        back->Remove(*this, &UIController::GoToMenu);
        back->Remove(*this, &UIController::CloseResults);
        back->Remove(*this, &UIController::ShowLootScreen);
        back->Remove(*this, &UIController::ShowRewardBoxVideoPopup);
        back->Remove(*this, &UIController::CloseRewardBoxVideoPopup);
        back->Remove(*this, &UIController::LeaveAfterOffers);
    }
}

void UIController::SetPlayerBike(GameObject& playerBike) {
    playerScore = playerBike.GetComponent<PlayerScore>();
    playerPhysics = playerBike.GetComponent<BikePhysics>();
    playerSpins = playerBike.GetComponent<SpinChecker>();
    if (BikePhysics* physics = playerPhysics.Get()) {
        physics->onLanding.Add(*this, &UIController::ShowLandingFeedback);
        physics->onCrash.Add(*this, &UIController::ShowCrashPopup);
    }
    if (SpinChecker* spins = playerSpins.Get()) spins->onSpin.Add(*this, &UIController::CountSpins);
    if (PlayerScore* score = playerScore.Get()) score->onAddCoins.Add(*this, &UIController::UpdateCoinText);
}

void UIController::UnsubscribePlayer() {
    if (BikePhysics* physics = playerPhysics.Get()) {
        physics->onLanding.Remove(*this, &UIController::ShowLandingFeedback);
        physics->onCrash.Remove(*this, &UIController::ShowCrashPopup);
    }
    if (PlayerScore* score = playerScore.Get()) score->onAddCoins.Remove(*this, &UIController::UpdateCoinText);
}

void UIController::UpdateCoinText(int coins) {
    // The balance and this race's coins; after a crash those are in the balance already. A race that
    // pays nothing (a time trial, a replay) leaves the balance as it is, so it shows as it is.
    const int raceCoins = IsPaidRace() ? coins - crashBankedCoins : 0;
    const int shown = SaveState::AddCoins(Wallet::Instance().Balance(), raceCoins);
    if (Text* text = Wiring::Required(coinText, OWNER, "coinText")) text->text = std::to_string(shown);
}

void UIController::RedrawCoinText() {
    const PlayerScore* score = playerScore.Get();
    UpdateCoinText(score ? score->GetCoins() : 0);
}

void UIController::EndPlayersRace() {
    if (PlayerScore* score = playerScore.Get()) score->StopCounting();
    Wallet::Instance().BeginRaceAward();
    // From here to leaving the race every change is the race's outcome, written once.
    SaveSystem::Instance().HoldWrites();
}

void UIController::EndRaceWrites() {
    if (SaveSystem::Instance().AreWritesHeld()) static_cast<void>(SaveSystem::Instance().CommitHeldWrites());
}

void UIController::CountSpins(int) {
    if (activeFeedbackText || !feedbackTemplate) return;
    GameObject& banner = SimplePool::Spawn(*feedbackTemplate, {});
    banner.SetActive(false);
    if (GameObject* parent = Wiring::Required(canvas, OWNER, "canvas")) banner.SetParent(parent, false);
    banner.GetTransform().localPosition = {0, 0, 0};
    banner.GetTransform().localScale = {1, 1, 1};
    if (auto* rect = banner.GetComponent<RectTransform>()) rect->anchoredPosition = {-210, -155};
    activeFeedbackText = banner;
}

void UIController::ShowLandingFeedback(float, float deltaAngle, float) {
    GameObject* banner = activeFeedbackText.Get();
    if (!banner) return;
    // A landing off by this much is no trick to praise; the banner waits for a clean one.
    const BikePhysics* physics = playerPhysics.Get();
    if (!physics || !CleanLanding::IsClean(deltaAngle, physics->tuning)) return;
    banner->SetActive(true);
    activeFeedbackText.Reset();
}

void UIController::ShowPlayText() {
    if (PlayText* hint = Wiring::Required(playText, OWNER, "playText")) hint->Object().SetActive(true);
    playTextShowed = true;
}

void UIController::StartCountDown() {
    if (GameObject* parent = Wiring::Required(canvas, OWNER, "canvas")) LandingFeedback::AddPreparedWords(*parent);
    Countdown* shown = Wiring::Required(countdown, OWNER, "countdown");
    if (!shown) {
        // Without it the race starts at once rather than never.
        OnCountdownFinished();
        return;
    }
    Ref<UIController> self(this);
    shown->SetCountdownOverDelegate([self] { if (self) self->OnCountdownFinished(); });
    shown->Object().SetActive(true);
}

void UIController::OnCountdownFinished() {
    onCountdownOver();
    if (BikePhysics* physics = playerPhysics.Get()) physics->ReSetNeedCheckMove();
    playTextShowed = false;
}

void UIController::UpdatePlacement(const std::vector<Ref<GameObject>>& bikes, const GameObject* player) {
    if (Placement* label = Wiring::Required(placement, OWNER, "placement")) label->UpdatePlacement(bikes, player);
    if (PlacementMarker* markers = Wiring::Required(placementMarker, OWNER, "placementMarker")) {
        markers->UpdatePlacement(bikes, player);
    }
}

void UIController::AddBikeToWinnerList(const BikeInfo& bikeInfo, float time, int placementOfBike, bool isPlayer) {
    if (WinnerList* list = Wiring::Required(winnerListUI, OWNER, "winnerListUI")) list->AddBike(bikeInfo, time, placementOfBike);
    if (!isPlayer) return;
    if (Placement* label = Wiring::Required(placement, OWNER, "placement")) label->StopUpdating();
    ShowFlipLine();
    UnsubscribePlayer();
    isPlayerDone = true;
    EndPlayersRace();
    StartSequence(ResultsSequence(placementOfBike));
}

void UIController::ShowFlipLine() {
    Text* line = Wiring::Required(flipLine, OWNER, "flipLine");
    const SpinChecker* spins = playerSpins.Get();
    if (!line || !spins) return;
    const SpinChecker::RaceFlips& flips = spins->Flips();
    // A race that pays nothing (a time trial, a replay) pays no spin coins either.
    if (flips.turnsLanded <= 0) {
        line->text = Translations::Get("FLIP_LINE_NONE");
    } else if (IsPaidRace()) {
        line->text = Translations::Format("FLIP_LINE", flips.turnsLanded, flips.boosts, flips.coins);
    } else {
        line->text = Translations::Format("FLIP_LINE_UNPAID", flips.turnsLanded, flips.boosts);
    }
}

void UIController::AddCoinsToWinnerList(int coinsFromRace, float ccMultiplier) {
    CoinCounter* counter = ResultsCoinCounter();
    if (!counter) return;
    // A crashed bike that slides over the line: what the crash banked is not paid twice.
    counter->SetCoins(hasCrashed ? std::max(coinsFromRace - crashBankedCoins, 0) : coinsFromRace, ccMultiplier);
}

Sequence UIController::ResultsSequence(int placementOfPlayer) {
    co_await WaitSeconds(RESULTS_DELAY_SECONDS);
    // A crashed rider who crossed the line and went on from the crash popup already: the award
    // is banked on the way out.
    if (isCrateOffered) co_return;
    // The results take the crash popup's place.
    if (GameObject* popup = Wiring::Required(crashPopup, OWNER, "crashPopup")) popup->SetActive(false);
    if (Event<>* back = BackButton()) {
        back->Remove(*this, &UIController::LeaveAfterOffers);
        back->Remove(*this, &UIController::GoToMenu);
    }
    WinnerList* list = Wiring::Required(winnerListUI, OWNER, "winnerListUI");
    // A replay or a time trial won pays no loot either: its results lead back to the map.
    isWinner = placementOfPlayer == 1 && IsPaidRace();
    // Closed before it came up (a headless run banks the award at once): nobody is there to be
    // offered anything, so the race leaves for the map instead of showing them without a way on.
    if (list && list->IsClosed()) {
        ChangeScene(MENU_SCENE);
        co_return;
    }
    if (list) {
        if (!IsPaidRace()) list->ShowUnpaid();
        list->Object().SetActive(true);
        if (UITransitions* box = Wiring::Required(list->boxTransition, "WinnerList", "boxTransition")) box->ScaleIn();
    }
    if (Event<>* back = BackButton()) back->Add(*this, &UIController::CloseResults);
    if (isWinner) {
        if (list) {
            list->onClose.Add(*this, &UIController::ShowLootScreen);
            list->EnableLootButton();
        }
    } else {
        // The crate for a video comes on its own once the results have gone.
        if (list) list->onClose.Add(*this, &UIController::LeaveAfterOffers);
    }
}

void UIController::ShowCrashPopup(bool, int coins) {
    if (hasCrashed || isPlayerDone) return;
    hasCrashed = true;
    onPlayerCrashed();
    if (Event<>* back = BackButton()) back->Add(*this, &UIController::LeaveAfterOffers);
    EndPlayersRace();
    // The coins picked up in this race, without the engine-class bonus.
    const int banked = Wallet::RaceAward(coins, 0.f);
    // A replay or a time trial pays nothing, and its popup says so.
    if (Text* text = Wiring::Required(crashCoins, OWNER, "crashCoins")) text->text = std::to_string(IsPaidRace() ? banked : 0);
    if (IsPaidRace()) {
        Wallet::Instance().BankAward(banked);
        crashBankedCoins = coins;
        static_cast<void>(SaveSystem::Instance().SaveStateToDisk());
    }
    // The crate for a video comes after it, on its own (LeaveAfterOffers).
    if (GameObject* popup = Wiring::Required(crashPopup, OWNER, "crashPopup")) popup->SetActive(true);
}

bool UIController::IsPaidRace() const { return isPaidRace; }

void UIController::LeaveAfterOffers() {
    Event<>* back = BackButton();
    if (back) {
        back->Remove(*this, &UIController::LeaveAfterOffers);
        back->Remove(*this, &UIController::GoToMenu);
    }
    // A winner has had a crate; anyone else is offered one, once, alone on the screen, and only
    // when a video can be shown: a crate for a video the player cannot watch is no offer.
    if (isWinner || isCrateOffered || !Wiring::Required(rewardBoxVideoPop, OWNER, "rewardBoxVideoPop") || !IsPaidRace() ||
        !SDK::CanShowRewardedVideo()) {
        ChangeScene(MENU_SCENE);
        return;
    }
    isCrateOffered = true;
    if (GameObject* popup = Wiring::Required(crashPopup, OWNER, "crashPopup")) popup->SetActive(false);
    ShowRewardBoxVideoPopup();
    if (back) back->Add(*this, &UIController::CloseRewardBoxVideoPopup);
}

void UIController::ShowRewardBoxVideoPopup() {
    closeRewardScreenNeedChange = true;
    if (GameObject* popup = Wiring::Required(rewardBoxVideoPop, OWNER, "rewardBoxVideoPop")) popup->SetActive(true);
}

void UIController::ShowRewardBoxVideo() {
    Ref<UIController> self(this);
    SDK::RewardedVideo([self] { if (self) self->GoToRewardScreen(); });
}

void UIController::CloseRewardBoxVideoPopup() {
    if (GameObject* popup = Wiring::Required(rewardBoxVideoPop, OWNER, "rewardBoxVideoPop")) popup->SetActive(false);
    if (Event<>* back = BackButton()) {
        back->Remove(*this, &UIController::ShowRewardBoxVideoPopup);
        back->Remove(*this, &UIController::CloseRewardBoxVideoPopup);
    }
    if (closeRewardScreenNeedChange) ChangeScene(MENU_SCENE);
}

void UIController::GoToRewardScreen() {
    if (GameObject* popup = Wiring::Required(rewardBoxVideoPop, OWNER, "rewardBoxVideoPop")) popup->SetActive(false);
    if (Event<>* back = BackButton()) {
        back->Remove(*this, &UIController::ShowRewardBoxVideoPopup);
        back->Remove(*this, &UIController::CloseRewardBoxVideoPopup);
    }
    BoxVideoRewardScreen* screen = Wiring::Required(boxVideoRewardScreen, OWNER, "boxVideoRewardScreen");
    OpenLootScreen(screen, closeRewardScreenNeedChange);
    if (screen) screen->SpinWioutAnimate();
}

void UIController::ShowLootScreen() { OpenLootScreen(Wiring::Required(rewardScreen, OWNER, "rewardScreen"), true); }

void UIController::ShowVideoRewardScreen() {
    // The results stay under the screen; it leads on from them when it closes.
    if (GameObject* popup = Wiring::Required(rewardBoxVideoPop, OWNER, "rewardBoxVideoPop")) popup->SetActive(false);
    OpenLootScreen(Wiring::Required(videoRewardScreen, OWNER, "videoRewardScreen"), true);
}

void UIController::OpenLootScreen(RewardScreen* screen, bool leaveAfter) {
    if (Event<>* back = BackButton()) {
        back->Remove(*this, &UIController::ShowLootScreen);
        // The screen takes the back key over; the results beneath must not close with it.
        back->Remove(*this, &UIController::CloseResults);
        back->Remove(*this, &UIController::GoToMenu);
        back->Remove(*this, &UIController::LeaveAfterOffers);
    }
    if (!screen) {
        // Reported by the caller; the way on is the menu.
        ChangeScene(MENU_SCENE);
        return;
    }
    if (leaveAfter) {
        Ref<UIController> self(this);
        screen->OnClose.Add([self] { if (self) self->ChangeScene(MENU_SCENE); });
    } else {
        // The results or the crash popup stay beneath: once the prize is banked the back key
        // leaves them as before.
        Ref<UIController> self(this);
        screen->OnClose.Add([self] {
            Event<>* back = BackButton();
            if (!self || !back) return;
            if (self->isPlayerDone) {
                back->Add(*self, &UIController::CloseResults);
            } else if (self->hasCrashed) {
                back->Add(*self, &UIController::LeaveAfterOffers);
            }
        });
    }
    screen->AwardLootCrate(std::make_shared<LootCrate>(false));
}

void UIController::GoToMenu() { ChangeScene(MENU_SCENE); }

void UIController::CloseResults() {
    if (Event<>* back = BackButton()) back->Remove(*this, &UIController::CloseResults);
    if (WinnerList* list = Wiring::Required(winnerListUI, OWNER, "winnerListUI")) {
        list->Close();
    } else {
        GoToMenu();
    }
}

void UIController::OnQuitBtn() { ChangeScene(MENU_SCENE); }

void UIController::OnRetryClick() {
    RaceSounds::Current().StopAllAudio();
}

void UIController::UpdateAI() {
    VanitySettings::Instance().CreateRandomAIVanity();
    if (LevelController* levels = LevelController::Instance()) levels->UpdateOpponentNames();
}

CoinCounter* UIController::ResultsCoinCounter() const {
    WinnerList* list = Wiring::Required(winnerListUI, OWNER, "winnerListUI");
    return list ? Wiring::Required(list->coinCounter, "WinnerList", "coinCounter") : nullptr;
}

void UIController::BankResults() {
    CoinCounter* counter = ResultsCoinCounter();
    // Banking empties the counter, so an award already banked by the list's close is not banked again.
    if (counter && counter->TotalCoins() != 0) counter->SaveCoins();
}

void UIController::OnApplicationQuit() {
    BankResults();
    EndRaceWrites();
}

void UIController::ChangeScene(const std::string& sceneName) {
    if (Event<>* back = BackButton()) {
        back->Remove(*this, &UIController::GoToMenu);
        back->Remove(*this, &UIController::CloseResults);
        back->Remove(*this, &UIController::LeaveAfterOffers);
        back->Remove(*this, &UIController::CloseRewardBoxVideoPopup);
    }
    // A way out that passes the results by (the crash popup's button while they count up) still
    // banks their award; then the race's outcome is written, once.
    BankResults();
    EndRaceWrites();
    if (SceneChanger* changer = SceneChanger::Instance()) changer->LoadSceneAsync(sceneName, true);
}
