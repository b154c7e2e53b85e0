#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"

class BikePhysics;
class BoxVideoRewardScreen;
class CoinCounter;
class Countdown;
class FirstJumpLesson;
class GameObject;
class Placement;
class PlacementMarker;
class PlayText;
class PlayerScore;
class RewardScreen;
class Sequence;
class SpinChecker;
class Text;
class VideoRewardScreen;
class WinnerList;
struct BikeInfo;
struct Prefab;

// The race's screen layer: the coin total, landing praise, the tap-to-play hint and the widgets
// during the race; after a finish the results list, after a crash the crash popup with the coins
// banked, and the video offer either way. Every way out ends in "LevelSelect". It keeps the back
// button pointed at whatever is in front.
class UIController : public Component {
public:
    static constexpr float RESULTS_DELAY_SECONDS = 1.5f;
    static constexpr int PRELOADED_BANNERS = 2;
    static constexpr const char* MENU_SCENE = "LevelSelect";

    Ref<Countdown> countdown;
    Ref<PlayText> playText;
    Ref<Placement> placement;
    Ref<PlacementMarker> placementMarker;
    Ref<WinnerList> winnerListUI;
    Ref<GameObject> crashPopup;
    Ref<Text> crashCoins;
    Ref<Text> coinText;
    // On the results: what the race's flips earned.
    Ref<Text> flipLine;
    // The pooled praise banner; none shows no praise.
    const Prefab* feedbackTemplate = nullptr;
    Ref<GameObject> canvas;
    Ref<GameObject> rewardBoxVideoPop;
    // The winner's loot, the reward box's prize after its video, and the crate offered for a video.
    Ref<RewardScreen> rewardScreen;
    Ref<BoxVideoRewardScreen> boxVideoRewardScreen;
    Ref<VideoRewardScreen> videoRewardScreen;
    // A replay or a time trial pays nothing and offers nothing: the race controller says which as
    // the race opens.
    bool isPaidRace = true;
    // The first race's lesson, which asks for the button itself; none after the first race too.
    Ref<FirstJumpLesson> firstJumpLesson;

    // Raised when the countdown lets the race start.
    Event<> onCountdownOver;
    // Raised when the crash popup takes the player's race: from then on the race cannot be paused.
    Event<> onPlayerCrashed;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // Closing the game while the results count up still banks their award.
    void OnApplicationQuit() override;

    void SetPlayerBike(GameObject& playerBike);
    void StartCountDown();
    void UpdatePlacement(const std::vector<Ref<GameObject>>& bikes, const GameObject* player);
    void AddBikeToWinnerList(const BikeInfo& bikeInfo, float time, int placementOfBike, bool isPlayer);
    void AddCoinsToWinnerList(int coinsFromRace, float ccMultiplier);

    void ShowLandingFeedback(float angle, float deltaAngle, float gravity);
    void ShowCrashPopup(bool shakeCam, int coins);
    void CountSpins(int spins);
    // Shows the balance plus the race's `coins` (what the score counted).
    void UpdateCoinText(int coins);
    // Draws the coin total again after the balance changed (a cheat) without the score.
    void RedrawCoinText();

    void ShowLootScreen();
    void ShowVideoRewardScreen();
    void ShowRewardBoxVideoPopup();
    void ShowRewardBoxVideo();
    void CloseRewardBoxVideoPopup();
    void GoToRewardScreen();
    void GoToMenu();
    // The way on from the results of a race not won and from the crash popup: the crate for a
    // video, alone on the screen and once, then the map.
    void LeaveAfterOffers();
    // The back button while the results show: it closes them as their buttons do, so the award is
    // banked and the list's onClose leads on.
    void CloseResults();
    void OnQuitBtn();
    void OnRetryClick();
    void UpdateAI();
    void ChangeScene(const std::string& sceneName);
    void ShowPlayText();

    [[nodiscard]] GameObject* ActiveFeedbackText() const { return activeFeedbackText.Get(); }
    [[nodiscard]] bool IsPlayTextShowed() const { return playTextShowed; }
    [[nodiscard]] bool IsPlayerDone() const { return isPlayerDone; }
    [[nodiscard]] bool HasCrashed() const { return hasCrashed; }
    [[nodiscard]] bool CloseRewardScreenNeedChange() const { return closeRewardScreenNeedChange; }

private:
    Sequence ResultsSequence(int placementOfPlayer);
    void OnCountdownFinished();
    void UnsubscribePlayer();
    void ShowFlipLine();
    // A replay pays nothing and offers nothing.
    [[nodiscard]] bool IsPaidRace() const;
    void BankResults();
    // The results list's coin counter, reported missing if the scene left it out.
    [[nodiscard]] CoinCounter* ResultsCoinCounter() const;
    // The player's race is over: the score stops counting and the save holds its writes.
    void EndPlayersRace();
    // Writes the race's outcome held since the player's race ended.
    void EndRaceWrites();
    // Opens a loot screen over the results with a new race crate; `leaveAfter` adds the way out.
    void OpenLootScreen(RewardScreen* screen, bool leaveAfter);

    Ref<GameObject> activeFeedbackText;
    bool playTextShowed = false;
    bool closeRewardScreenNeedChange = true;
    bool isPlayerDone = false;
    bool hasCrashed = false;
    bool isWinner = false;
    bool isCrateOffered = false;
    Ref<PlayerScore> playerScore;
    Ref<BikePhysics> playerPhysics;
    Ref<SpinChecker> playerSpins;
    // The race's coins the crash popup banked; a crashed bike that still crosses the line is not
    // paid them again.
    int crashBankedCoins = 0;
};
