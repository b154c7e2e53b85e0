#include <ostream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "audio/SoundManager.hpp"
#include "career/Wallet.hpp"
#include "engine/ui/Text.hpp"
#include "hud/UIController.hpp"
#include "career/LootCrate.hpp"
#include "career/ShopSettings.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Math.hpp"
#include "race/BikePhysics.hpp"
#include "race/PlayerScore.hpp"
#include "screens/CoinCountUp.hpp"
#include "screens/CoinCounter.hpp"
#include "screens/LootWheel.hpp"
#include "screens/RewardScreen.hpp"
#include "engine/ui/Button.hpp"
#include "support/GameScenesFixture.hpp"

namespace {

enum class Finish { Win, ThirdPlace, CrashThenCross };
enum class Exit { ResultsButton, BackButton, EnterKey, CrashPopupButton };

struct ExitCase {
    const char* name;
    Finish finish;
    Exit exit;
};

void PrintTo(const ExitCase& exitCase, std::ostream* out) { *out << exitCase.name; }

constexpr int START_BALANCE = 100;
constexpr int RACE_COINS = 40;
// Picked up by the crashed bike sliding on towards the line.
constexpr int COINS_AFTER_CRASH = 5;
// Short enough that the goal is laid before the race starts, long enough that no bot reaches it
// in the frames a case takes to finish the race by hand.
constexpr int TRACK_LENGTH = 5000;

const std::string RESULTS_BOX = "ResultsCanvas/WinnerList/Box/";

// The piece the player hears: the countdown music over the others, else what the music source plays.
std::string PlayingMusic() {
    const SoundManager* sound = SoundManager::Instance();
    if (!sound) return "no sound manager";
    const AudioSource* countdown = sound->PreraceMusicSource();
    if (countdown && countdown->IsPlaying() && countdown->Clip() == sound->preraceMusic.clips.front()) return "countdown";
    const AudioSource* music = sound->MusicSource();
    if (!music || !music->IsPlaying()) return "none";
    if (music->Clip() == sound->menuSoundtrack.clips.front()) return "menu";
    if (music->Clip() == sound->soundtrack.clips.front()) return "race";
    return "another piece";
}

// The award the race banks: a finish adds the engine-class bonus (50 % at the first class:
// 40 + 20); the crash banks its 40 coins bare, and a crashed bike picks up nothing more, so its
// crossing of the line adds nothing.
int ExpectedAward(Finish finish) { return finish == Finish::CrashThenCross ? 40 : 60; }

}  // namespace

class RaceExitFlowTest : public GameScenesTest, public ::testing::WithParamInterface<ExitCase> {
protected:
    void SetUp() override {
        GameScenesTest::SetUp();
        SaveState& state = SaveSystem::Instance().GetState();
        state.PLAYER_COINS = START_BALANCE;
        // The garage tutorial would come up over the map at this balance.
        state.TUTORIAL_COMPLETE = true;
        SaveSystem::Instance().SetState(state, true);
    }

    // From the splash to the map as the player goes, then a race on a short track.
    void StartShortRace() {
        Load("MainMenu");
        StepSeconds(1);
        Click(Object("SplashCanvas/startBtn"));
        ASSERT_TRUE(StepUntil([&] { return SceneName() == "LevelSelect"; }, 3));
        LevelInfo& track = LevelController::Instance()->GetCurrentLevel();
        track.trackMinLength = TRACK_LENGTH;
        track.trackMaxLength = TRACK_LENGTH + 1;
        ASSERT_NO_FATAL_FAILURE(ClickRace());
        ASSERT_TRUE(StepUntil([&] { return Controller() && Controller()->IsRaceStarted(); }, 10));
        ASSERT_TRUE(StepUntil([&] { return Controller()->GoalPosition().x > 0; }, 2)) << "the goal is laid";
    }

    void ClickRace() {
        // Once the board has scaled in.
        StepSeconds(1);
        Click(Object("LevelSelectCanvas/RaceButton"));
        ASSERT_TRUE(StepUntil([&] { return SceneName() == "Game"; }, 3));
    }

    GameController* Controller() const { return Find<GameController>(); }
    GameObject& Player() const { return *Controller()->Player(); }
    GameObject& Bot(size_t index) const {
        const auto& bikes = Controller()->Bikes();
        for (const auto& bike : bikes) {
            if (bike.Get() != &Player() && index-- == 0) return *bike.Get();
        }
        throw std::runtime_error("the race has too few bots");
    }

    // Puts a bike just past the goal line; the controller places it in the next frame.
    void PassTheGoal(GameObject& bike) {
        Vec3 at = bike.GetTransform().Position();
        at.x = Controller()->GoalPosition().x + 100;
        bike.GetTransform().SetPosition(at);
        StepFrames(1);
    }

    void CrashThePlayer() {
        auto& physics = *Player().GetComponent<BikePhysics>();
        ASSERT_TRUE(StepUntil([&] { return physics.IsGrounded(); }, 2));
        // Upside down on the ground: the next physics step crashes it.
        physics.SetAngle(Math::PI);
        ASSERT_TRUE(StepUntil([&] { return physics.IsCrashed(); }, 1));
    }

    void FinishTheRace(Finish finish) {
        auto& score = *Player().GetComponent<PlayerScore>();
        score.AddCoin(RACE_COINS, false);
        switch (finish) {
            case Finish::Win:
                break;
            case Finish::ThirdPlace:
                PassTheGoal(Bot(0));
                PassTheGoal(Bot(1));
                break;
            case Finish::CrashThenCross:
                CrashThePlayer();
                ASSERT_TRUE(Object("RaceCanvas/CrashPopup").ActiveSelf());
                score.AddCoin(COINS_AFTER_CRASH, false);
                // The HUD, the popup and the balance agree on what the crash banked.
                EXPECT_EQ(Object("RaceCanvas/CrashPopup/Coins").GetComponent<Text>()->text, "40");
                EXPECT_EQ(Find<UIController>()->coinText->text, std::to_string(START_BALANCE + 40));
                EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, START_BALANCE + 40);
                break;
        }
        PassTheGoal(Player());
        ASSERT_TRUE(Controller()->IsPlayerFinished());
        ASSERT_EQ(Controller()->Winners().size(), finish == Finish::ThirdPlace ? 3u : 1u) << "the player's place";
    }

    // The button the results offer to go on: the loot claim after a win, else continue.
    GameObject* ResultsExit() const {
        for (const char* name : {"FirstPlace", "Continue2"}) {
            GameObject& button = Object(RESULTS_BOX + name);
            if (button.ActiveInHierarchy()) return &button;
        }
        return nullptr;
    }

    void LeaveTheRace(Exit exit) {
        if (exit == Exit::CrashPopupButton) {
            // Before the results come up over it.
            Click(Object("RaceCanvas/CrashPopup/Continue"));
        } else {
            ASSERT_TRUE(StepUntil([&] { return ResultsExit() != nullptr; }, 10)) << "the results offer a way on";
            if (exit == Exit::ResultsButton) {
                Click(*ResultsExit());
            } else {
                // Enter is taken once a button has shown for a moment, so a held key cannot press it unseen.
                if (exit == Exit::EnterKey) StepSeconds(static_cast<float>(Button::SUBMIT_DELAY_SECONDS));
                PressKey(exit == Exit::EnterKey ? Key::Enter : Key::Escape);
            }
        }
        if (exit != Exit::CrashPopupButton) {
            ASSERT_NO_FATAL_FAILURE(TakeTheLoot(exit));
        }
        ASSERT_NO_FATAL_FAILURE(DeclineTheCrate(exit));
        ASSERT_TRUE(StepUntil([&] { return SceneName() == "LevelSelect"; }, 5));
    }

    // A race not won ends on the offer of a crate for a video, turned down the way the race was left.
    void DeclineTheCrate(Exit exit) {
        const Ref<GameObject> offer(world->ActiveScene().Find("VideoOfferCanvas/RewardBoxVideoPopup"));
        if (!StepUntil([&] { return !offer || offer->ActiveSelf() || SceneName() != "Game"; }, 3) || !offer) return;
        if (SceneName() != "Game") return;
        StepSeconds(0.6f);
        if (exit == Exit::BackButton) {
            PressKey(Key::Escape);
        } else {
            Click(Object("VideoOfferCanvas/RewardBoxVideoPopup/Box/Close"));
        }
    }

    // A winner's results lead to the loot wheel: spun and closed the same way the results were.
    void TakeTheLoot(Exit exit) {
        // Held safely: a loser's results leave the race scene, and the popup with it.
        const Ref<GameObject> popup(&Object("LootCanvas/RewardScreen"));
        if (!StepUntil([&] { return !popup || popup->ActiveSelf(); }, 3) || !popup) return;
        auto& screen = *popup->GetComponent<RewardScreen>();
        // A player's next Enter comes soon after the claim; the wheel takes it.
        StepSeconds(exit == Exit::EnterKey ? 0.4f : 1.f);
        if (exit == Exit::ResultsButton) {
            Click(Object("LootCanvas/RewardScreen/Box/Spin"));
        } else {
            PressKey(exit == Exit::EnterKey ? Key::Enter : Key::Escape);
        }
        // The first press spins: nothing else in front takes it.
        StepFrames(2);
        EXPECT_TRUE(screen.IsSpinStarted()) << "the first press spins the wheel";
        ASSERT_TRUE(StepUntil([&] { return screen.IsPrizeShown(); }, LootWheel::SPIN_SECONDS + 3)) << "the wheel stops";
        lootCoins = screen.Crate()->coins;
        StepSeconds(1.2f);
        if (exit == Exit::EnterKey) StepSeconds(static_cast<float>(Button::SUBMIT_DELAY_SECONDS));
        if (exit == Exit::ResultsButton) {
            Click(Object("LootCanvas/RewardScreen/Box/Ok"));
        } else {
            PressKey(exit == Exit::EnterKey ? Key::Enter : Key::Escape);
        }
    }

    // What the winner's crate paid in coins (none for a new bike).
    int lootCoins = 0;
};

TEST_P(RaceExitFlowTest, EveryWayOutBanksTheAwardOnceAndTheMusicFollowsTheScreens) {
    const ExitCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartShortRace());
    ASSERT_NO_FATAL_FAILURE(FinishTheRace(c.finish));
    ASSERT_NO_FATAL_FAILURE(LeaveTheRace(c.exit));
    // The map has started, and whatever the race scene left running has had time to run out.
    StepSeconds(1);

    const int award = ExpectedAward(c.finish) + lootCoins;
    SaveSystem::Instance().LoadStateFromDisk();
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, START_BALANCE + award) << "the saved balance";
    ASSERT_NE(Find<CoinCountUp>(), nullptr);
    EXPECT_EQ(Find<CoinCountUp>()->CoinsFromRace(), award) << "the award handed to the map";
    EXPECT_TRUE(StepUntil([&] { return Find<CoinCountUp>()->ShownCoins() == START_BALANCE + award; }, 5))
        << "counted up to the balance, shows " << Find<CoinCountUp>()->ShownCoins();
    EXPECT_EQ(PlayingMusic(), "menu") << "on the map after the race";

    ASSERT_NO_FATAL_FAILURE(ClickRace());
    const SoundManager& sound = *SoundManager::Instance();
    EXPECT_EQ(PlayingMusic(), "menu");
    EXPECT_LT(sound.MusicSource()->Volume(), sound.menuSoundtrack.volume) << "the menu music fades as the race opens";
    EXPECT_TRUE(StepUntil([&] { return PlayingMusic() == "countdown"; }, 5)) << "the next race's countdown, heard: "
                                                                            << PlayingMusic();
    SaveSystem::Instance().LoadStateFromDisk();
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, START_BALANCE + award) << "banked once, not again later";
}

INSTANTIATE_TEST_SUITE_P(
    Exits, RaceExitFlowTest,
    ::testing::Values(ExitCase{"WinThenResultsButton", Finish::Win, Exit::ResultsButton},
                      ExitCase{"WinThenBackButton", Finish::Win, Exit::BackButton},
                      ExitCase{"WinThenEnter", Finish::Win, Exit::EnterKey},
                      ExitCase{"ThirdPlaceThenResultsButton", Finish::ThirdPlace, Exit::ResultsButton},
                      ExitCase{"ThirdPlaceThenBackButton", Finish::ThirdPlace, Exit::BackButton},
                      ExitCase{"ThirdPlaceThenEnter", Finish::ThirdPlace, Exit::EnterKey},
                      ExitCase{"CrashThenCrossThenResultsButton", Finish::CrashThenCross, Exit::ResultsButton},
                      ExitCase{"CrashThenCrossThenBackButton", Finish::CrashThenCross, Exit::BackButton},
                      ExitCase{"CrashThenCrossThenCrashPopupButton", Finish::CrashThenCross, Exit::CrashPopupButton}),
    [](const ::testing::TestParamInfo<ExitCase>& param) { return std::string(param.param.name); });

// Leaving during the countdown (the pause menu's leave button): the countdown music stops with
// the race and the menu piece it stopped plays again on the map; the next race still has its
// countdown music.
TEST_F(RaceExitFlowTest, LeavingDuringTheCountdownBringsBackTheMenuMusic) {
    Load("MainMenu");
    StepSeconds(1);
    Click(Object("SplashCanvas/startBtn"));
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "LevelSelect"; }, 3));
    ASSERT_NO_FATAL_FAILURE(ClickRace());
    ASSERT_TRUE(StepUntil([&] { return PlayingMusic() == "countdown"; }, 5));
    PressKey(Key::Escape);
    StepSeconds(0.6f);
    Click(Object("PauseCanvas/PauseMenu/Box/Leave"));
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "LevelSelect"; }, 5));
    StepSeconds(1);
    EXPECT_EQ(PlayingMusic(), "menu");
    ASSERT_NO_FATAL_FAILURE(ClickRace());
    EXPECT_TRUE(StepUntil([&] { return PlayingMusic() == "countdown"; }, 5)) << "heard: " << PlayingMusic();
}

// Closing the game while the results are up: the award is in the save, not only handed to the map.
TEST_F(RaceExitFlowTest, ClosingTheGameWhileTheResultsShowBanksTheAward) {
    ASSERT_NO_FATAL_FAILURE(StartShortRace());
    ASSERT_NO_FATAL_FAILURE(FinishTheRace(Finish::Win));
    ASSERT_TRUE(StepUntil([&] { return ResultsExit() != nullptr; }, 10));
    world->Quit();
    SaveSystem::Instance().LoadStateFromDisk();
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, START_BALANCE + ExpectedAward(Finish::Win));
}

// A crash ends the player's race and counts as a loss on the track, once, even when the crashed
// bike slides over the line behind another; a run of such losses eases the track's opponents.
TEST_F(RaceExitFlowTest, ACrashCountsOnceAsALoss) {
    ASSERT_NO_FATAL_FAILURE(StartShortRace());
    const LevelInfo& track = LevelController::Instance()->GetCurrentLevel();
    ASSERT_EQ(track.lossesInARow, 0);
    ASSERT_NO_FATAL_FAILURE(CrashThePlayer());
    EXPECT_EQ(track.lossesInARow, 1) << "counted at the crash";
    PassTheGoal(Bot(0));
    PassTheGoal(Player());
    ASSERT_TRUE(Controller()->IsPlayerFinished());
    EXPECT_EQ(track.lossesInARow, 1) << "crossing the line second is not a second loss";
    EXPECT_FALSE(track.completed);
    EXPECT_EQ(SaveSystem::Instance().GetState().LEVELS_UNLOCKED, 1);
}
