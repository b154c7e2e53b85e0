#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/sequence/Sequence.hpp"

class CoinCountUp;
class GameObject;
class Image;
class LevelButtonContainer;
class Text;

// The championship map: builds the strip, plays the stamp and unlock after a won race, starts the
// next race, shows the garage tutorial once the player can afford an upgrade and the rating popup
// once per installation, and drifts the backdrop camera along.
class LevelSelectController : public Component {
public:
    static constexpr float CAMERA_SPEED = 100;
    // The rating popup opens by itself once the first grand prix is behind the player.
    static constexpr int REVIEW_AFTER_UNLOCKED = 3;
    static constexpr std::string_view REVIEWED_KEY = "Kestro_REVIEWED";
    // The page the game is rated on, as the build names it; empty when it names none, and then the
    // rating popup never opens and the settings show no Rate button.
    [[nodiscard]] static std::string_view RatePage();
    // Tests stand for a build with or without a page.
    static void SetRatePageForTests(std::string page);
    static void ClearRatePageForTests();
    static constexpr int RATE_COINS = 100;

    Ref<GameObject> cam;
    Ref<LevelButtonContainer> levelButtonContainer;
    Ref<GameObject> tutorialOverlay;
    // The object holding the map/garage slide (`ScreenTransitioner`).
    Ref<GameObject> screenTransition;
    Ref<GameObject> reviewPopup;
    Ref<CoinCountUp> coinCountUp;
    // The moment a won finals is marked with: the cup of that grand prix and its name.
    Ref<GameObject> cupVictoryPopup;
    Ref<Image> cupVictoryImage;
    Ref<Text> cupVictoryName;
    // Cup pictures by environment type.
    std::vector<Sprite> cupSprites;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartLevel();
    // Races won track `track` alone against the ghost of its best run.
    void StartTimeTrial(int track);
    // The back button on the map (not in the garage) returns to the splash.
    void BackToMenu();
    void TransitionToBikeSelect();
    void TransitionToLevelSelect();
    void OpenReviewPop();
    void CloseReviewPop();
    void AddRateCoins(int count);
    // The popup's rate button: the game's page, the coins, and the popup closes.
    void RateGame();
    void CloseTutorial();
    void CloseCupVictory();
    // A popup of another screen in front (the question before a video): the back button answers
    // it alone, then leaves the map or the garage again.
    void LendBackKey();
    void TakeBackKey();

    [[nodiscard]] bool UnlockedNewLevel() const { return unlockedNewLevel; }
    [[nodiscard]] bool IsCupVictoryShown() const;

private:
    void HoldBackKey(void (LevelSelectController::*close)());
    void ReleaseBackKey(void (LevelSelectController::*close)());
    Sequence ScreenStart();
    // The won track was a finals: the grand prix's cup is the player's.
    void ShowCupVictory(int finalsTrack);
    static void MendTrackNumber();

    bool unlockedNewLevel = false;
    bool isInGarage = false;
    bool hasRated = false;
    bool isCupVictoryClosing = false;
};
