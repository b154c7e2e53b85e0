/*
 * Drives the race scene's rewarded offers through whole races, from a chosen video setting to the
 * coins in the save. A case starts a race with StartRace, ends it by moving bikes past the goal or
 * turning the player over, then clicks, presses keys and steps time while it reads the screens by
 * object path. The video setting, the save and the vanity settings outlive a scene, so the fixture
 * resets or rewrites them and the cases measure coins as a difference from a balance read
 * beforehand. The helpers assert inside void functions, which ends the helper alone, so cases wrap
 * them in ASSERT_NO_FATAL_FAILURE.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/DesktopAdBridge.hpp"
#include "career/Wallet.hpp"
#include "career/LootCrate.hpp"
#include "career/VanitySettings.hpp"
#include "engine/core/Math.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "race/BikePhysics.hpp"
#include "race/PlayerScore.hpp"
#include "hud/UIController.hpp"
#include "hud/WinnerList.hpp"
#include "screens/BoxVideoRewardScreen.hpp"
#include "screens/CoinCounter.hpp"
#include "screens/LootWheel.hpp"
#include "screens/VideoRewardScreen.hpp"
#include "support/GameScenesFixture.hpp"

namespace {

// Must stay above zero: the coin video multiplies the total, and twice nothing could not be told
// from no payment.
constexpr int RACE_COINS = 40;
// The goal is laid before the start, and no bot reaches it while a case runs.
constexpr int TRACK_LENGTH = 5000;
// Ends in a slash, so child names are appended to it directly.
const std::string RESULTS_BOX = "ResultsCanvas/WinnerList/Box/";

}  // namespace

// The race's rewarded offers, played to the end through the desktop video card.
class RaceOffersTest : public GameScenesTest {
protected:
    void SetUp() override {
        GameScenesTest::SetUp();
        VanitySettings::ResetForTests();
        // Set before any race loads, so that the races run as for a player who has done the
        // tutorial.
        SaveSystem::Instance().GetState().TUTORIAL_COMPLETE = true;
    }
    void TearDown() override {
        GameScenesTest::TearDown();
        VanitySettings::ResetForTests();
    }

    // The argument is the desktop video card's setting: "available" plays to the end, "fail" plays
    // and pays nothing, "unavailable" has no video to show. It is written before the services
    // start, so they come up with it in place.
    void StartRace(std::string_view videos = "available") {
        SettingsStore::SetString(DesktopAdBridge::AVAILABILITY_KEY, videos);
        StartServices();
        LevelInfo& track = LevelController::Instance()->GetCurrentLevel();
        // The bounds go into the level before the scene loads, because the track is laid from
        // them. Keeping them one apart leaves the length next to no room to vary.
        track.trackMinLength = TRACK_LENGTH;
        track.trackMaxLength = TRACK_LENGTH + 1;
        Load("Game");
        // Race() is null until the scene has its controller, hence the check before the call.
        ASSERT_TRUE(StepUntil([&] { return Race() && Race()->IsRaceStarted(); }, 10));
        // The finishing helpers place bikes relative to the goal, so no case may go on while its
        // position is still unset.
        ASSERT_TRUE(StepUntil([&] { return Race()->GoalPosition().x > 0; }, 2)) << "the goal is laid";
    }
    // Puts the player 100 units past the goal while the bots are still far behind, which makes it
    // first. Returns once the coin offer is up and a further second has passed, so totals read
    // afterwards have settled.
    void WinTheRace() {
        GameObject& player = *Race()->Player();
        player.GetComponent<PlayerScore>()->AddCoin(RACE_COINS, false);
        Vec3 at = player.GetTransform().Position();
        at.x = Race()->GoalPosition().x + 100;
        player.GetTransform().SetPosition(at);
        ASSERT_TRUE(StepUntil([&] { return Triple().ActiveInHierarchy(); }, 10)) << "the results have counted up";
        StepSeconds(1);
    }
    enum class Finish { Win, ThirdPlace, Crash };
    void EndTheRace(Finish finish) {
        if (finish == Finish::Win) {
            ASSERT_NO_FATAL_FAILURE(WinTheRace());
            return;
        }
        GameObject& player = *Race()->Player();
        if (finish == Finish::Crash) {
            auto& physics = *player.GetComponent<BikePhysics>();
            // The half turn is given to a bike already on the ground, so the crash follows within
            // a second and does not wait on a fall.
            ASSERT_TRUE(StepUntil([&] { return physics.IsGrounded(); }, 2));
            physics.SetAngle(Math::PI);
            ASSERT_TRUE(StepUntil([&] { return physics.IsCrashed(); }, 1));
            return;
        }
        int ahead = 0;
        // Sends two opponents over the line and skips the rest, then the player follows: two ahead
        // makes third place.
        for (const Ref<GameObject>& bike : Race()->Bikes()) {
            if (bike.Get() == &player || ahead == 2) continue;
            Pass(*bike.Get());
            ++ahead;
        }
        Pass(player);
    }
    // Moves a bike past the goal and runs one frame, so that its finish is noted before the next
    // bike is moved. The order of calls is therefore the finishing order. With the goal at x =
    // 6000 the bike lands at 6100.
    void Pass(GameObject& bike) {
        Vec3 at = bike.GetTransform().Position();
        at.x = Race()->GoalPosition().x + 100;
        bike.GetTransform().SetPosition(at);
        StepFrames(1);
    }
    // The screens after the race in front now, and the video offers shown on them.
    std::vector<std::string> ShownScreens() const {
        std::vector<std::string> shown;
        const auto isOn = [&](const std::string& path) { return Object(path).ActiveInHierarchy(); };
        if (isOn("RaceCanvas/CrashPopup")) shown.emplace_back("crash popup");
        // The results list counts as one screen under two names: "results" until the coin offer
        // appears on it, "x3 offer" from then on.
        if (isOn("ResultsCanvas/WinnerList")) shown.emplace_back(isOn(RESULTS_BOX + "CoinCounter/TripleCoins") ? "x3 offer" : "results");
        if (isOn("LootCanvas/RewardScreen")) {
            shown.emplace_back(isOn("LootCanvas/RewardScreen/Box/ExtraLoot") ? "extra roll offer" : "loot wheel");
        }
        if (isOn("VideoOfferCanvas/RewardBoxVideoPopup")) shown.emplace_back("crate offer");
        return shown;
    }
    // The extra half second lets the reward arrive after the video's end. Where no video plays it
    // simply passes the same time, so a payment made by mistake would still show.
    void WatchTheVideo() { StepSeconds(DesktopAdBridge::VIDEO_SECONDS + 0.5f); }

    // Looked up on each call, since a case may load the race several times and a kept pointer
    // would belong to the scene before.
    GameController* Race() const { return Find<GameController>(); }
    UIController& Hud() const { return *Find<UIController>(); }
    CoinCounter& Counter() const { return *Hud().winnerListUI->coinCounter; }
    GameObject& Triple() const { return Object(RESULTS_BOX + "CoinCounter/TripleCoins"); }
    std::string Shown(const std::string& path) const { return Object(path).GetComponent<Text>()->text; }
};

TEST_F(RaceOffersTest, TheCoinVideoPaysAWatchedVideoOnce) {
    struct Case {
        const char* videos;
        bool isClosedEarly;
        int factor;
    };
    // The authored shop table's videoCoinFactor is 2.
    for (const Case& c : {Case{"available", false, 2}, Case{"available", true, 1}, Case{"fail", false, 1},
                          Case{"unavailable", false, 1}}) {
        ASSERT_NO_FATAL_FAILURE(StartRace(c.videos));
        ASSERT_NO_FATAL_FAILURE(WinTheRace());
        // Read before the click and afresh in each round, so coins from earlier rounds do not
        // matter. With a total of 60, a watched video gives 120, and one closed early, failed or
        // unavailable leaves 60.
        const int total = Counter().TotalCoins();
        Click(Triple());
        if (c.isClosedEarly) {
            StepSeconds(1);
            PressKey(Key::Escape);
        }
        WatchTheVideo();
        EXPECT_EQ(Counter().TotalCoins(), c.factor * total) << c.videos << (c.isClosedEarly ? ", closed early" : "");
        // Where nothing was paid there is no multiplied total to protect, so the second click is
        // tried on the paid case alone.
        if (c.factor == 1) continue;
        EXPECT_EQ(Shown(RESULTS_BOX + "CoinCounter/Total"), std::to_string(2 * total)) << "counted up to";
        Click(Triple());
        WatchTheVideo();
        // A second payment would give four times the first total: 240 from 60, where 120 is
        // expected.
        EXPECT_EQ(Counter().TotalCoins(), 2 * total) << "multiplied once";
    }
}

// Whatever the race's end, the screens after it come one at a time and in one order, and no
// video offer shares the screen with another: the x3 on the results, then the winner's wheel
// with its extra roll, or for anyone else the crate for a video, alone. The crate offer, which
// comes up on its own, is left out when no video could be shown; the buttons on the results and
// the wheel stay and answer with the notice, as every video button does.
TEST_F(RaceOffersTest, AfterTheRaceTheOffersComeOneAtATimeInAFixedOrder) {
    struct Case {
        const char* name;
        Finish finish;
        const char* videos;
        std::vector<std::string> screens;
    };
    const Case cases[] = {
        // The win is ended once its results have counted up.
        {"win", Finish::Win, "available", {"x3 offer", "loot wheel", "extra roll offer"}},
        {"third place", Finish::ThirdPlace, "available", {"results", "x3 offer", "crate offer"}},
        {"crash", Finish::Crash, "available", {"crash popup", "crate offer"}},
        {"win, no videos", Finish::Win, "unavailable", {"x3 offer", "loot wheel", "extra roll offer"}},
        {"third place, no videos", Finish::ThirdPlace, "unavailable", {"results", "x3 offer"}},
        {"crash, no videos", Finish::Crash, "unavailable", {"crash popup"}},
        // A video that plays and then fails is still a video to try.
        {"crash, failing videos", Finish::Crash, "fail", {"crash popup", "crate offer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartRace(c.videos));
        ASSERT_NO_FATAL_FAILURE(EndTheRace(c.finish));
        std::vector<std::string> seen;
        // Enter, now and then, answers whatever is in front: it never takes a video.
        float sinceEnter = 0;
        // The limit of 20 entries ends a run whose screens keep alternating; the comparison below
        // then fails.
        while (SceneName() == "Game" && seen.size() < 20) {
            const std::vector<std::string> shown = ShownScreens();
            // The message is evaluated only when the assertion fails, so front() and back() are
            // not called on an empty list.
            ASSERT_LE(shown.size(), 1u) << "together: " << shown.front() << " and " << shown.back();
            // Notes a screen when it differs from the last one noted. Frames showing results,
            // results, x3 offer, x3 offer, crate offer thus leave three entries, and gaps with no
            // screen add none.
            if (!shown.empty() && (seen.empty() || seen.back() != shown.front())) seen.push_back(shown.front());
            sinceEnter += FRAME;
            if (sinceEnter > 0.7f) {
                sinceEnter = 0;
                PressKey(Key::Enter);
            } else {
                StepFrames(1);
            }
        }
        EXPECT_EQ(seen, c.screens);
        EXPECT_TRUE(StepUntil([&] { return SceneName() == "LevelSelect"; }, 3));
    }
}

TEST_F(RaceOffersTest, TheCrateOfferAfterALostRaceShowsItsPrizeAtOnceAndBanksItOnClose) {
    ASSERT_NO_FATAL_FAILURE(StartRace());
    ASSERT_NO_FATAL_FAILURE(EndTheRace(Finish::ThirdPlace));
    const std::string offer = "VideoOfferCanvas/RewardBoxVideoPopup";
    EXPECT_FALSE(Object(offer).ActiveSelf()) << "not with the results";
    ASSERT_TRUE(StepUntil([&] { return Object(RESULTS_BOX + "Continue2").ActiveInHierarchy(); }, 10));
    Click(Object(RESULTS_BOX + "Continue2"));
    ASSERT_TRUE(StepUntil([&] { return Object(offer).ActiveSelf(); }, 3)) << "after them";
    EXPECT_FALSE(Object("ResultsCanvas/WinnerList").ActiveSelf());
    EXPECT_EQ(Shown(offer + "/Box/Note"), Translations::Get("CRATE_OFFER_NOTE")) << "what the video gives, before it";
    StepSeconds(0.6f);
    // Read after the results have been left and before the video, so the difference below is the
    // crate's prize alone.
    const int balance = SaveSystem::Instance().GetState().PLAYER_COINS;
    Click(Object(offer + "/Box/Watch"));
    auto& screen = *Hud().boxVideoRewardScreen;
    EXPECT_FALSE(screen.Object().ActiveSelf()) << "not before the video ends";
    WatchTheVideo();
    ASSERT_TRUE(screen.Object().ActiveSelf());
    EXPECT_FALSE(Object(offer).ActiveSelf());
    const LootWheel& wheel = *screen.lootWheel;
    EXPECT_FALSE(wheel.IsSpinning()) << "the wheel does not turn";
    EXPECT_FALSE(wheel.wheelGraphics->ActiveSelf()) << "the prize shows in place of the wheel";
    EXPECT_FALSE(screen.spinButton->Object().ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return screen.IsPrizeShown(); }, 3));
    EXPECT_FALSE(screen.okButton->ActiveSelf());
    // The prize is already shown here while OK is still hidden; the wait covers the silhouette
    // time plus a small margin.
    StepSeconds(LootWheel::SILHOUETTE_SECONDS + 0.2f);
    EXPECT_TRUE(screen.okButton->ActiveSelf()) << "OK a second after the prize";
    EXPECT_EQ(screen.extraLootButton.Get(), nullptr) << "no extra roll on the box's prize";

    const int prize = screen.Crate()->coins;
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, balance + prize) << "banked as it shows";
    PressKey(Key::Escape);
    EXPECT_TRUE(StepUntil([&] { return SceneName() == "LevelSelect"; }, 5)) << "the back key leaves";
    // Reloads from disk, so the check covers what was saved and not just the state in memory. With
    // a balance of 100 and a prize of 30, both checks expect 130; paying again on close would give
    // 160.
    SaveSystem::Instance().LoadStateFromDisk();
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, balance + prize) << "and not again on close";
}

TEST_F(RaceOffersTest, TheVideoRewardScreenTurnsTheWheelOnlyForAWatchedVideo) {
    ASSERT_NO_FATAL_FAILURE(StartRace("fail"));
    // Opened straight from the HUD in mid-race, so no finish or results payment mixes with the
    // prize.
    Hud().ShowVideoRewardScreen();
    auto& screen = *Hud().videoRewardScreen;
    ASSERT_TRUE(screen.Object().ActiveSelf());
    StepSeconds(1);
    Click(screen.spinButton->Object());
    StepSeconds(1);
    EXPECT_FALSE(screen.lootWheel->IsSpinning()) << "a failed video spins nothing";
    EXPECT_TRUE(screen.spinButton->Object().ActiveSelf());

    // Changed while the race runs: the next click must get a working video without the services
    // being restarted.
    SettingsStore::SetString(DesktopAdBridge::AVAILABILITY_KEY, "available");
    const int balance = SaveSystem::Instance().GetState().PLAYER_COINS;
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

    // Read after the second spin, because the extra roll changes the crate, and before OK leaves
    // the race. From a balance of 100, a first prize of 50 re-rolled to 30 must end at 130, not
    // 180.
    const int prize = screen.Crate()->coins;
    Click(*screen.okButton);
    EXPECT_TRUE(StepUntil([&] { return SceneName() == "LevelSelect"; }, 8));
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, balance + prize) << "the re-rolled prize alone";
}

TEST_F(RaceOffersTest, LeavingTheVideoRewardScreenBeforeItsSpinTakesNothing) {
    for (const bool isByBackKey : {false, true}) {
        ASSERT_NO_FATAL_FAILURE(StartRace());
        // Taken before the screen opens, so a payment made by opening it would show as well as one
        // made by leaving.
        const int balance = SaveSystem::Instance().GetState().PLAYER_COINS;
        Hud().ShowVideoRewardScreen();
        auto& screen = *Hud().videoRewardScreen;
        StepSeconds(1);
        if (isByBackKey) {
            PressKey(Key::Escape);
        } else {
            Click(*screen.closeBtn);
        }
        // Leaving must not start the spin on its way out; the balance is compared once the map is
        // up, when a late payment would have landed.
        EXPECT_FALSE(screen.lootWheel->IsSpinning()) << (isByBackKey ? "back key" : "close");
        EXPECT_TRUE(StepUntil([&] { return SceneName() == "LevelSelect"; }, 8));
        EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, balance) << (isByBackKey ? "back key" : "close");
    }
}
