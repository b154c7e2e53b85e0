#include <string>

#include <gtest/gtest.h>

#include "ads/DesktopAdBridge.hpp"
#include "career/Wallet.hpp"
#include "career/LootCrate.hpp"
#include "career/VanitySettings.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "race/PlayerScore.hpp"
#include "race/UIController.hpp"
#include "race/WinnerList.hpp"
#include "screens/BoxVideoRewardScreen.hpp"
#include "screens/CoinCounter.hpp"
#include "screens/LootWheel.hpp"
#include "screens/VideoRewardScreen.hpp"
#include "support/GameScenesFixture.hpp"

namespace {

constexpr int RACE_COINS = 40;
// The goal is laid before the start, and no bot reaches it while a case runs.
constexpr int TRACK_LENGTH = 5000;
const std::string RESULTS_BOX = "ResultsCanvas/WinnerList/Box/";

}  // namespace

// The race's rewarded offers, played to the end through the desktop video card.
class RaceOffersTest : public GameScenesTest {
protected:
    void SetUp() override {
        GameScenesTest::SetUp();
        VanitySettings::ResetForTests();
        SaveSystem::GetState().TUTORIAL_COMPLETE = true;
    }
    void TearDown() override {
        GameScenesTest::TearDown();
        VanitySettings::ResetForTests();
    }

    void StartRace(std::string_view videos = "available") {
        SettingsStore::SetString(DesktopAdBridge::AVAILABILITY_KEY, videos);
        LevelInfo& track = LevelController::Instance()->GetCurrentLevel();
        track.trackMinLength = TRACK_LENGTH;
        track.trackMaxLength = TRACK_LENGTH + 1;
        Load("Game");
        ASSERT_TRUE(StepUntil([&] { return Race() && Race()->IsRaceStarted(); }, 10));
        ASSERT_TRUE(StepUntil([&] { return Race()->GoalPosition().x > 0; }, 2)) << "the goal is laid";
    }
    void WinTheRace() {
        GameObject& player = *Race()->Player();
        player.GetComponent<PlayerScore>()->AddCoin(RACE_COINS, false);
        Vec3 at = player.GetTransform().Position();
        at.x = Race()->GoalPosition().x + 100;
        player.GetTransform().SetPosition(at);
        ASSERT_TRUE(StepUntil([&] { return Triple().ActiveInHierarchy(); }, 10)) << "the results have counted up";
        StepSeconds(1);
    }
    void WatchTheVideo() { StepSeconds(DesktopAdBridge::VIDEO_SECONDS + 0.5f); }

    GameController* Race() const { return Find<GameController>(); }
    UIController& Hud() const { return *Find<UIController>(); }
    CoinCounter& Counter() const { return *Hud().winnerListUI->coinCounter; }
    GameObject& Triple() const { return Object(RESULTS_BOX + "CoinCounter/TripleCoins"); }
    std::string Shown(const std::string& path) const { return Object(path).GetComponent<Text>()->text; }
};

TEST_F(RaceOffersTest, TripleCoinsPaysAWatchedVideoOnce) {
    struct Case {
        const char* videos;
        bool isClosedEarly;
        int factor;
    };
    for (const Case& c : {Case{"available", false, 3}, Case{"available", true, 1}, Case{"fail", false, 1},
                          Case{"unavailable", false, 1}}) {
        ASSERT_NO_FATAL_FAILURE(StartRace(c.videos));
        ASSERT_NO_FATAL_FAILURE(WinTheRace());
        const int total = Counter().TotalCoins();
        Click(Triple());
        if (c.isClosedEarly) {
            StepSeconds(1);
            PressKey(Key::Escape);
        }
        WatchTheVideo();
        EXPECT_EQ(Counter().TotalCoins(), c.factor * total) << c.videos << (c.isClosedEarly ? ", closed early" : "");
        if (c.factor == 1) continue;
        EXPECT_EQ(Shown(RESULTS_BOX + "CoinCounter/Total"), std::to_string(3 * total)) << "counted up to";
        Click(Triple());
        WatchTheVideo();
        EXPECT_EQ(Counter().TotalCoins(), 3 * total) << "tripled once";
    }
}

TEST_F(RaceOffersTest, TheRewardBoxVideoShowsItsPrizeAtOnceAndBanksItOnClose) {
    ASSERT_NO_FATAL_FAILURE(StartRace());
    ASSERT_NO_FATAL_FAILURE(WinTheRace());
    ASSERT_TRUE(Object("VideoOfferCanvas/RewardBoxVideoPopup").ActiveSelf()) << "offered with the results";
    const int balance = SaveSystem::GetState().PLAYER_COINS;
    Click(Object("VideoOfferCanvas/RewardBoxVideoPopup/Watch"));
    auto& screen = *Hud().boxVideoRewardScreen;
    EXPECT_FALSE(screen.Object().ActiveSelf()) << "not before the video ends";
    WatchTheVideo();
    ASSERT_TRUE(screen.Object().ActiveSelf());
    EXPECT_FALSE(Object("VideoOfferCanvas/RewardBoxVideoPopup").ActiveSelf());
    const LootWheel& wheel = *screen.lootWheel;
    EXPECT_FALSE(wheel.IsSpinning()) << "the wheel does not turn";
    EXPECT_FALSE(wheel.wheelGraphics->ActiveSelf()) << "the prize shows in place of the wheel";
    EXPECT_FALSE(screen.spinButton->Object().ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return screen.IsPrizeShown(); }, 3));
    EXPECT_FALSE(screen.okButton->ActiveSelf());
    StepSeconds(LootWheel::SILHOUETTE_SECONDS + 0.2f);
    EXPECT_TRUE(screen.okButton->ActiveSelf()) << "OK a second after the prize";
    EXPECT_EQ(screen.extraLootButton.Get(), nullptr) << "no extra roll on the box's prize";

    const int prize = screen.Crate()->coins;
    EXPECT_EQ(SaveSystem::GetState().PLAYER_COINS, balance + prize) << "banked as it shows";
    PressKey(Key::Escape);
    StepSeconds(1);
    EXPECT_FALSE(screen.Object().ActiveSelf());
    EXPECT_EQ(SaveSystem::GetState().PLAYER_COINS, balance + prize) << "and not again on close";
    EXPECT_EQ(SceneName(), "Game") << "the results are still open";
    PressKey(Key::Escape);
    EXPECT_TRUE(StepUntil([&] { return Hud().rewardScreen->Object().ActiveSelf(); }, 3))
        << "the back key leads on from the results, to the winner's loot";
}

TEST_F(RaceOffersTest, TheVideoRewardScreenTurnsTheWheelOnlyForAWatchedVideo) {
    ASSERT_NO_FATAL_FAILURE(StartRace("fail"));
    Hud().ShowVideoRewardScreen();
    auto& screen = *Hud().videoRewardScreen;
    ASSERT_TRUE(screen.Object().ActiveSelf());
    StepSeconds(1);
    Click(screen.spinButton->Object());
    StepSeconds(1);
    EXPECT_FALSE(screen.lootWheel->IsSpinning()) << "a failed video spins nothing";
    EXPECT_TRUE(screen.spinButton->Object().ActiveSelf());

    SettingsStore::SetString(DesktopAdBridge::AVAILABILITY_KEY, "available");
    const int balance = SaveSystem::GetState().PLAYER_COINS;
    Click(screen.spinButton->Object());
    WatchTheVideo();
    EXPECT_TRUE(screen.lootWheel->IsSpinning());
    EXPECT_FALSE(screen.closeBtn->ActiveSelf()) << "no leaving once the wheel turns";
    ASSERT_TRUE(StepUntil([&] { return screen.IsPrizeShown(); }, LootWheel::SPIN_SECONDS + 3));
    ASSERT_TRUE(screen.extraLootButton->ActiveSelf());

    Click(*screen.extraLootButton);
    WatchTheVideo();
    EXPECT_FALSE(screen.Crate()->CanReroll());
    EXPECT_TRUE(screen.lootWheel->IsSpinning()) << "the re-rolled crate spins at once";
    EXPECT_FALSE(screen.spinButton->Object().ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return screen.IsPrizeShown(); }, LootWheel::SPIN_SECONDS + 3));
    EXPECT_FALSE(screen.extraLootButton->ActiveSelf());

    const int prize = screen.Crate()->coins;
    Click(*screen.okButton);
    EXPECT_TRUE(StepUntil([&] { return SceneName() == "LevelSelect"; }, 8));
    EXPECT_EQ(SaveSystem::GetState().PLAYER_COINS, balance + prize) << "the re-rolled prize alone";
}

TEST_F(RaceOffersTest, LeavingTheVideoRewardScreenBeforeItsSpinTakesNothing) {
    for (const bool isByBackKey : {false, true}) {
        ASSERT_NO_FATAL_FAILURE(StartRace());
        const int balance = SaveSystem::GetState().PLAYER_COINS;
        Hud().ShowVideoRewardScreen();
        auto& screen = *Hud().videoRewardScreen;
        StepSeconds(1);
        if (isByBackKey) {
            PressKey(Key::Escape);
        } else {
            Click(*screen.closeBtn);
        }
        EXPECT_FALSE(screen.lootWheel->IsSpinning()) << (isByBackKey ? "back key" : "close");
        EXPECT_TRUE(StepUntil([&] { return SceneName() == "LevelSelect"; }, 8));
        EXPECT_EQ(SaveSystem::GetState().PLAYER_COINS, balance) << (isByBackKey ? "back key" : "close");
    }
}
