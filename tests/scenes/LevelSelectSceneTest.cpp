/*
 * Opens the level select map in the real scene and checks what a player would see there: the strip
 * of cups, the popups over it and the coin balance counting up. A test first puts a save and a
 * championship in place with Reach, may report a race result with Finish, and then calls OpenMap,
 * which loads the scene from that state. That order matters, since Finish acts on the level Reach
 * has made and the map shows what both have left. Animations are followed by stepping time and
 * looking before, during and after them. Saves, settings, the championship and the environments
 * are shared by all tests, so the fixture resets them around each one. The last test needs no
 * scene and checks only how track numbers are grouped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "career/GrandPrix.hpp"
#include "career/ShopSettings.hpp"
#include "career/Wallet.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/ExternalPage.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "screens/CoinCountUp.hpp"
#include "screens/LevelButton.hpp"
#include "screens/LevelButtonContainer.hpp"
#include "screens/LevelSelectController.hpp"
#include "support/GameScenesFixture.hpp"
#include "track/EnvironmentDecider.hpp"

namespace {

// What a cup shows, read off its objects.
enum class Look { Locked, Current, Done };

const char* Name(Look look) {
    switch (look) {
        case Look::Locked: return "locked";
        case Look::Current: return "current";
        case Look::Done: return "done";
    }
    return "?";
}

// GoogleTest prints values through operator<<, also inside a vector, so a failed strip comparison
// reads as a list of "done", "current" and "locked". It has to stay in the same namespace as Look
// for the lookup from inside GoogleTest to find it.
std::ostream& operator<<(std::ostream& out, Look look) { return out << Name(look); }

// An empty reference counts as not shown, so callers need no null check of their own. Only the
// object's own flag is read, not whether its parents are active.
bool IsShown(const Ref<GameObject>& object) { return object && object->ActiveSelf(); }
// A Ref<GameObject> would fit this template too, but the plain overload above wins when both match
// equally well. That leaves this one to components, which are as visible as the object they sit
// on.
template <class T>
bool IsShown(const Ref<T>& component) {
    return component && component->Object().ActiveSelf();
}

// A cup is current when it shows its label and shine and is in its own colours; done when it is
// stamped and greyed, its label still naming it; locked when the padlock is on and it is greyed.
Look LookOf(const LevelButton& button) {
    const Image& cup = *button.cupImage;
    // Both the material and the colour must be the unlocked ones; a cup with just one of them
    // right counts as greyed.
    const bool isLit = cup.material == ImageMaterial::Normal && cup.color == LevelButton::unlockColor;
    // The padlock is tested first, so a cup wearing it is Locked whatever its colours, label or
    // stamp.
    if (IsShown(button.lockImage)) return Look::Locked;
    // The stamp must be absent here. A finals that has just been won is lit and stamped at once,
    // which fits none of the three looks, so the test of that moment reads the parts one by one
    // instead of calling this function.
    if (isLit && IsShown(button.shine) && IsShown(button.text) && !IsShown(button.completeStamp)) return Look::Current;
    if (!isLit && IsShown(button.completeStamp) && IsShown(button.text)) return Look::Done;
    // ADD_FAILURE fails the test without leaving the function, which therefore still has to return
    // a look. The track number in the message tells which cup of the strip was mixed.
    ADD_FAILURE() << "track " << button.GetLevelIndex() << " shows a mixed look";
    return Look::Locked;
}

}  // namespace

// Shared ground for the map tests: a player who has finished the tutorial and has already been
// asked for a rating, on a build with a rating page. A test that wants a popup undoes the matching
// part of this before it opens the map.
class LevelSelectSceneTest : public GameScenesTest {
protected:
    void SetUp() override {
        GameScenesTest::SetUp();
        EnvironmentDecider::ResetEnvSequence();
        // Both popups stay away unless a test asks for them.
        SettingsStore::SetInt(LevelSelectController::REVIEWED_KEY, 1);
        SaveSystem::Instance().GetState().TUTORIAL_COMPLETE = true;
        // As a build that names a page to rate the game on.
        LevelSelectController::SetRatePageForTests("https://rate.flipwheel.example/");
        opened.clear();
        // Stands in for the browser: the address is noted and the call reports success, so a test
        // can press Rate without a page opening.
        ExternalPage::SetOpener([this](std::string_view url) {
            opened.emplace_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The recording opener holds a pointer to this fixture, which GoogleTest destroys after
        // each test. It has to be replaced before then, or a later call would write into a dead
        // object.
        ExternalPage::SetOpener({});
        LevelSelectController::ClearRatePageForTests();
        GameScenesTest::TearDown();
        // The championship and the environments outlive a world; later suites start afresh.
        EnvironmentDecider::ResetEnvSequence();
        LevelController::ResetForTests();
        SaveSystem::ResetForTests();
    }

    // The save as a player who has reached `track`, then the championship as the game makes it.
    void Reach(int track, int coins = 0) {
        // The live state is changed in place and only in these two fields, so flags set earlier,
        // such as TUTORIAL_COMPLETE from SetUp, survive a Reach. Coins fall back to 0 when not
        // given.
        SaveState& state = SaveSystem::Instance().GetState();
        state.LEVELS_UNLOCKED = track;
        state.PLAYER_COINS = coins;
        SaveSystem::Instance().SetState(state, true);
        StartServices();
        // The track is passed on as given, even when it lies outside the championship; the test of
        // damaged saves relies on that.
        LevelController::Instance()->CreateNewLevel(track);
    }
    // As the race reports a finish on the current track.
    static void Finish(int placement) { LevelController::Instance()->LevelOver(placement); }

    void OpenMap() {
        Load("LevelSelect");
        // A failed ASSERT in a helper ends only the helper: the test that called OpenMap carries
        // on with the failure recorded.
        ASSERT_EQ(SceneName(), "LevelSelect");
        // Just two frames, because tests look at the opening moment right after this: the stamp
        // still larger than its final size, or the coin label still at its first value.
        StepFrames(2);
    }

    [[nodiscard]] LevelButtonContainer& Strip() const { return *Find<LevelButtonContainer>(); }
    [[nodiscard]] std::vector<int> StripTracks() const {
        std::vector<int> tracks;
        for (const Ref<LevelButton>& button : Strip().LevelButtons()) tracks.push_back(button->GetLevelIndex());
        return tracks;
    }
    [[nodiscard]] std::vector<Look> StripLooks() const {
        std::vector<Look> looks;
        for (const Ref<LevelButton>& button : Strip().LevelButtons()) looks.push_back(LookOf(*button));
        return looks;
    }
    [[nodiscard]] float ScrollPosition() const { return Strip().scrollRect->NormalizedPosition().x; }
    [[nodiscard]] std::string Label(int track) const { return Strip().ButtonOf(track)->text->text; }
    [[nodiscard]] std::string Headline(const std::vector<Ref<Text>>& layers) const { return layers.front()->text; }
    // Reads the popup's own flag, by its path in the scene.
    [[nodiscard]] bool IsShownNow(std::string_view path) const { return Object(path).ActiveSelf(); }

    // The addresses asked for, in order and with repeats, so that a test can check how often a
    // page was opened as well as which one.
    std::vector<std::string> opened;
};

TEST_F(LevelSelectSceneTest, OnTrackOneTheStripShowsTheFirstTwoGrandPrixWithTrackOneToRace) {
    Reach(1);
    OpenMap();
    EXPECT_EQ(StripTracks(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Positions in the list are one behind the track numbers: entry 0 is track 1, and entries 3 to
    // 5 are the second grand prix.
    EXPECT_EQ(StripLooks(), (std::vector<Look>{Look::Current, Look::Locked, Look::Locked, Look::Locked, Look::Locked,
                                                Look::Locked}));
    EXPECT_EQ(Headline(Strip().grandPrixHeadline), "- #1 -");
    EXPECT_EQ(Headline(Strip().nextGrandPrixHeadline), "- #2 -");
    EXPECT_EQ(Label(1), "RACE 1");
    EXPECT_EQ(Label(2), "RACE 2");
    EXPECT_EQ(Label(3), "FINALS");
    // The layered copies repeat their main text.
    EXPECT_EQ(Strip().cupName.back()->text, Strip().cupName.front()->text);
    EXPECT_EQ(Strip().cupName.front()->text, "BEACH\nCUP");
    EXPECT_TRUE(IsShown(Strip().ButtonOf(3)->flagImage));
    EXPECT_FALSE(IsShown(Strip().ButtonOf(2)->flagImage));
    // The second race sits lower than the first and the finals.
    const auto y = [&](int track) { return Strip().ButtonOf(track)->Object().GetComponent<RectTransform>()->anchoredPosition.y; };
    EXPECT_FLOAT_EQ(y(1) - y(2), LevelButton::SECOND_RACE_DROP);
    EXPECT_FLOAT_EQ(y(3), y(1));
    EXPECT_FLOAT_EQ(ScrollPosition(), 0);
    StepSeconds(3);
    EXPECT_EQ(StripLooks()[0], Look::Current) << "nothing was won, so nothing animates";
}

// The cup's name keeps its words whole: two lines where words are spaced, one where they are not.
TEST_F(LevelSelectSceneTest, TheCupNameIsNeverBrokenInsideAWord) {
    const struct {
        const char* code;
        const char* shown;
    } cases[] = {{"en", "BEACH\nCUP"}, {"es", "COPA\nPLAYA"}, {"zh-Hans", "海滩杯"}};
    Reach(1);
    for (const auto& c : cases) {
        SystemLanguage::SetOverride(c.code);
        Translations::SetLanguage(c.code);
        OpenMap();
        EXPECT_EQ(Strip().cupName.front()->text, c.shown) << c.code;
    }
    // The override and the translations are set through static calls and do not go away with the
    // scene, so they are put back here for the tests that follow.
    SystemLanguage::ClearOverride();
    Translations::ResetForTests();
}

// A restart forgets what was drawn in the run and seeds the shared generator anew; a cup keeps its
// environment, whichever track the run asked about first.
TEST_F(LevelSelectSceneTest, ACupKeepsItsEnvironmentAcrossRestarts) {
    std::vector<std::string> cupNames;
    for (const int seed : {1, 99, 12345}) {
        EnvironmentDecider::ResetEnvSequence();
        Random::InitState(seed);
        // Track 20 is asked about before the map asks for its own tracks. If environments were
        // handed out in the order of asking, this run would show other cups than the first.
        if (seed == 99) (void)EnvironmentDecider::GetEnvType(20);
        Reach(5);
        OpenMap();
        // Both names go into one string, so a change in either the shown or the next grand prix
        // fails the comparison.
        cupNames.push_back(Strip().cupName.front()->text + " / " + Strip().nextCupName.front()->text);
        Load("MainMenu");
    }
    EXPECT_EQ(cupNames[1], cupNames[0]);
    EXPECT_EQ(cupNames[2], cupNames[0]);
    // Guards the two comparisons above, which three empty names would also pass.
    EXPECT_NE(cupNames[0].find("CUP"), std::string::npos) << cupNames[0];
}

TEST_F(LevelSelectSceneTest, AfterWinningAFinalsTheMapStampsItScrollsOnUnlocksTheNextAndFadesTheBackdrop) {
    Reach(3);
    Finish(1);
    ASSERT_EQ(SaveSystem::Instance().GetState().LEVELS_UNLOCKED, 4);
    OpenMap();
    // The won finals is shown as the current track, its stamp coming down on it...
    EXPECT_EQ(StripTracks(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The cup is lit and stamped at the same time here, so its parts are checked singly; a scale
    // above 1 means the stamp is still on its way down.
    const LevelButton& finals = *Strip().ButtonOf(3);
    EXPECT_TRUE(IsShown(finals.text));
    EXPECT_EQ(finals.cupImage->color, LevelButton::unlockColor);
    EXPECT_TRUE(IsShown(finals.completeStamp));
    EXPECT_GT(finals.completeStamp->Object().GetTransform().localScale.x, 1.f);
    EXPECT_EQ(LookOf(*Strip().ButtonOf(4)), Look::Locked);
    EXPECT_TRUE(Find<LevelSelectController>()->UnlockedNewLevel());
    // Tracks 3 and 4 lie on either side of a grand prix boundary, the finals of the first and the
    // opening race of the second, so these are the backdrops the fade goes between.
    const EnvType fromEnv = EnvironmentDecider::GetEnvType(3);
    const EnvType toEnv = EnvironmentDecider::GetEnvType(4);
    ASSERT_NE(fromEnv, toEnv) << "consecutive grand prix never share an environment";
    const std::string newRoot = "Environment" + std::to_string(static_cast<int>(toEnv));
    EXPECT_NE(world->ActiveScene().Find(newRoot), nullptr) << "the cross-fade builds the next environment at once";

    // ...then stamped; the strip scrolls to the next grand prix and track 4 opens.
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(ScrollPosition(), 0) << "no scroll before the stamp has landed";
    StepSeconds(4);
    EXPECT_EQ(StripLooks(), (std::vector<Look>{Look::Done, Look::Done, Look::Done, Look::Current, Look::Locked,
                                                Look::Locked}));
    // The scroll position is a fraction of the extra width, so the distance scrolled is divided by
    // that width. The tolerance allows for an animation that ends close to its target.
    EXPECT_NEAR(ScrollPosition(), LevelButtonContainer::NEXT_GRAND_PRIX_SCROLL / LevelButtonContainer::EXTRA_CONTENT,
                1e-3f);
    EXPECT_EQ(Find<EnvironmentDecider>()->GetCurrentEnvironment()->parallaxlayers->Parent()->Name(), newRoot);

    // The cup is the player's: its moment, closed.
    ASSERT_TRUE(Find<LevelSelectController>()->IsCupVictoryShown());
    // The cup's moment is closed and given a second to go away before the race button under it is
    // clicked.
    PressKey(Key::Enter);
    StepSeconds(1);
    // The race button creates the new track.
    Click(Object("LevelSelectCanvas/RaceButton"));
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "Game"; }, 3));
    EXPECT_EQ(LevelController::Instance()->GetCurrentLevel().index, 4);
    EXPECT_FALSE(LevelController::Instance()->GetCurrentLevel().completed);
}

// A won finals is marked on the map once its stamp and unlock have played: the grand prix's cup
// and its name, until OK, Enter or Escape; a won race that is no finals has no such moment.
TEST_F(LevelSelectSceneTest, WinningAFinalsShowsItsCupOnTheMapUntilTheMomentIsClosed) {
    struct Case {
        const char* name;
        int track;
        bool isCupWon;
        const char* close;
    };
    for (const Case& c : {Case{"finals, OK", 3, true, "ok"}, Case{"finals, Enter", 6, true, "enter"},
                          Case{"finals, Escape", 9, true, "escape"}, Case{"a race", 4, false, ""}}) {
        SCOPED_TRACE(c.name);
        Reach(c.track);
        Finish(1);
        OpenMap();
        // The two looks bracket the end of the celebration: 0.2 seconds before it nothing may
        // show, and 0.4 seconds later, 0.2 after it, the moment must be up. Changes to
        // CELEBRATION_SECONDS carry over by themselves.
        StepSeconds(LevelButtonContainer::CELEBRATION_SECONDS - 0.2f);
        EXPECT_FALSE(IsShownNow("MapPopupCanvas/CupVictory")) << "not over the stamp and the unlock";
        StepSeconds(0.4f);
        auto& map = *Find<LevelSelectController>();
        ASSERT_EQ(map.IsCupVictoryShown(), c.isCupWon);
        // A plain race has nothing to close, so the rest of the turn is for finals only.
        if (!c.isCupWon) continue;
        const EnvType env = EnvironmentDecider::GetEnvType(c.track);
        EXPECT_EQ(map.cupVictoryName->text, LevelButtonContainer::CupName(env));
        EXPECT_EQ(map.cupVictoryImage->sprite.texture, map.cupSprites[static_cast<size_t>(env)].texture);
        StepSeconds(1);
        if (std::string_view(c.close) == "ok") {
            Click(Object("MapPopupCanvas/CupVictory/Box/Ok"));
        } else {
            PressKey(std::string_view(c.close) == "enter" ? Key::Enter : Key::Escape);
        }
        StepSeconds(1);
        EXPECT_FALSE(IsShownNow("MapPopupCanvas/CupVictory"));
        EXPECT_EQ(SceneName(), "LevelSelect") << "the close stays on the map";
        // The first closing must have used up its key press and released the back key, so a
        // further Escape now reaches the map itself.
        PressKey(Key::Escape);
        EXPECT_TRUE(StepUntil([&] { return SceneName() == "MainMenu"; }, 3)) << "and the back key leaves it again";
    }
}

TEST_F(LevelSelectSceneTest, AfterWinningTheFirstRaceTrackTwoOpensInPlaceWithoutAScroll) {
    Reach(1);
    Finish(1);
    OpenMap();
    // Each backdrop is a root object of the scene, so one added or removed while the map plays
    // would change this count.
    const size_t environments = world->ActiveScene().Roots().size();
    StepSeconds(4);
    EXPECT_EQ(StripLooks(), (std::vector<Look>{Look::Done, Look::Current, Look::Locked, Look::Locked, Look::Locked,
                                                Look::Locked}));
    EXPECT_FLOAT_EQ(ScrollPosition(), 0);
    EXPECT_EQ(world->ActiveScene().Roots().size(), environments) << "the same grand prix keeps its backdrop";
}

TEST_F(LevelSelectSceneTest, AfterALostRaceNothingIsStampedAndTheRaceButtonRerunsTheSameTrack) {
    Reach(2);
    // Taken as a copy, since the race button may replace the controller's current level; a
    // reference would then compare the new level with itself.
    const LevelInfo before = LevelController::Instance()->GetCurrentLevel();
    Finish(3);
    OpenMap();
    EXPECT_FALSE(Find<LevelSelectController>()->UnlockedNewLevel());
    StepSeconds(4);
    EXPECT_EQ(StripLooks(), (std::vector<Look>{Look::Done, Look::Current, Look::Locked, Look::Locked, Look::Locked,
                                                Look::Locked}));
    Click(Object("LevelSelectCanvas/RaceButton"));
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "Game"; }, 3));
    const LevelInfo& after = LevelController::Instance()->GetCurrentLevel();
    EXPECT_EQ(after.index, 2);
    EXPECT_EQ(after.raceInfoList, before.raceInfoList) << "the same opponents race again";
    EXPECT_EQ(SaveSystem::Instance().GetState().LEVELS_UNLOCKED, 2);
}

// "You can afford an upgrade!" only when the balance buys something: the first block of a stat
// costs 60 at the first class, so 17 coins bring no tutorial (the garage would say "Not enough
// coins!"); with every bar full only the class raise is left, at 400.
TEST_F(LevelSelectSceneTest, TheGarageTutorialShowsOnceThePlayerCanAffordAnUpgradeAndNeverAgain) {
    struct Case {
        int coins;
        bool areBarsFull;
        bool isShown;
    };
    // The last case has to be one that shows the tutorial: the checks after the loop read the flag
    // it left behind from the disk.
    for (const Case c : {Case{17, false, false}, Case{59, false, false}, Case{399, true, false},
                         Case{400, true, true}, Case{60, false, true}}) {
        SCOPED_TRACE(c.coins);
        Reach(1, c.coins);
        SaveState& state = SaveSystem::Instance().GetState();
        for (SaveState::Keys stat : SaveState::ALL_KEYS) {
            // Filling the first class's bars leaves no block to buy, so only the class raise can
            // make the balance enough: 399 falls short and 400 does not.
            state.UPGRADE_VALUES[stat][0] = c.areBarsFull ? ShopSettings::Data().upgradeBlocks[0] : 0;
        }
        state.TUTORIAL_COMPLETE = false;
        OpenMap();
        EXPECT_EQ(IsShownNow("MapPopupCanvas/GarageTutorial"), c.isShown);
        // Opening the map is what sets the flag, without the tutorial being closed. When nothing
        // is shown the flag stays false, so the tutorial can still come later.
        EXPECT_EQ(SaveSystem::Instance().GetState().TUTORIAL_COMPLETE, c.isShown);
    }
    // Written at once, so a fresh run reads it too.
    SaveSystem::ResetForTests();
    EXPECT_TRUE(SaveSystem::Instance().GetState().TUTORIAL_COMPLETE);
    OpenMap();
    EXPECT_FALSE(IsShownNow("MapPopupCanvas/GarageTutorial"));
}

// A build that names no page to rate the game on asks for no rating: no popup, no Rate button.
TEST_F(LevelSelectSceneTest, WithoutARatingPageNoRatingIsAskedFor) {
    LevelSelectController::ClearRatePageForTests();
    ASSERT_TRUE(LevelSelectController::RatePage().empty()) << "the default build names no page";
    // With the key gone and track 4 reached, the popup would open on a build with a page, as the
    // next test shows. The missing page is thus the one thing keeping it away.
    SettingsStore::DeleteKey(LevelSelectController::REVIEWED_KEY);
    Reach(4, 20);
    OpenMap();
    StepSeconds(1);
    EXPECT_FALSE(IsShownNow("MapPopupCanvas/ReviewPopup"));
    EXPECT_EQ(SettingsStore::GetInt(LevelSelectController::REVIEWED_KEY, 0), 0) << "kept for a build with a page";
    EXPECT_EQ(world->ActiveScene().Find("PauseCanvas/PauseMenu/Box/Rate"), nullptr);
    for (const char* link : {"About", "Privacy", "Licences"}) {
        EXPECT_NE(world->ActiveScene().Find(std::string("PauseCanvas/PauseMenu/Box/") + link), nullptr) << link;
    }
}

TEST_F(LevelSelectSceneTest, TheRatingPopupOpensByItselfOnceAfterTheFirstGrandPrixAndItsButtonPays) {
    SettingsStore::DeleteKey(LevelSelectController::REVIEWED_KEY);
    Reach(3);
    OpenMap();
    EXPECT_FALSE(IsShownNow("MapPopupCanvas/ReviewPopup")) << "still in the first grand prix";

    Reach(4, 20);
    OpenMap();
    ASSERT_TRUE(IsShownNow("MapPopupCanvas/ReviewPopup"));
    EXPECT_EQ(SettingsStore::GetInt(LevelSelectController::REVIEWED_KEY), 1);
    StepSeconds(1);
    Click(Object("MapPopupCanvas/ReviewPopup/Box/Rate"));
    // The second press comes at once, before the popup has closed, which is when a double payment
    // or a second page could happen.
    Click(Object("MapPopupCanvas/ReviewPopup/Box/Rate"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://rate.flipwheel.example/"}));
    const int paid = 20 + LevelSelectController::RATE_COINS;
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, paid) << "one press pays, however often it is pressed";
    StepSeconds(3);
    EXPECT_FALSE(IsShownNow("MapPopupCanvas/ReviewPopup"));
    EXPECT_EQ(Find<CoinCountUp>()->ShownCoins(), paid);
    // The coins are on disk, not only in memory.
    SaveSystem::ResetForTests();
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, paid);

    OpenMap();
    EXPECT_FALSE(IsShownNow("MapPopupCanvas/ReviewPopup")) << "once per installation";
}

// The popups wait for the win's stamp and unlock to be seen.
TEST_F(LevelSelectSceneTest, AfterWinningTheFirstFinalsTheRatingPopupWaitsForTheUnlock) {
    SettingsStore::DeleteKey(LevelSelectController::REVIEWED_KEY);
    Reach(3);
    Finish(1);
    OpenMap();
    StepSeconds(LevelButtonContainer::CELEBRATION_SECONDS - 0.2f);
    EXPECT_FALSE(IsShownNow("MapPopupCanvas/ReviewPopup")) << "over the stamp and the unlock";
    StepSeconds(0.4f);
    // The popups queue up: the stamp and unlock, then the cup's moment, and the rating only once
    // that has been closed.
    EXPECT_FALSE(IsShownNow("MapPopupCanvas/ReviewPopup")) << "over the cup's moment";
    ASSERT_TRUE(IsShownNow("MapPopupCanvas/CupVictory"));
    StepSeconds(1);
    PressKey(Key::Escape);
    StepSeconds(1);
    EXPECT_TRUE(IsShownNow("MapPopupCanvas/ReviewPopup"));
    EXPECT_EQ(StripLooks()[3], Look::Current) << "track 4 opened before the popup came up";
}

// Escape under a popup of the map closes the popup; only the next one leaves the map.
TEST_F(LevelSelectSceneTest, EscapeClosesTheMapsPopupsBeforeItLeavesTheMap) {
    for (const char* popup : {"MapPopupCanvas/ReviewPopup", "MapPopupCanvas/GarageTutorial"}) {
        SCOPED_TRACE(popup);
        const bool isReview = std::string_view(popup).find("Review") != std::string_view::npos;
        if (isReview) {
            SettingsStore::DeleteKey(LevelSelectController::REVIEWED_KEY);
            Reach(4);
        } else {
            // Sixty coins are just enough for a first upgrade block, which is what brings the
            // tutorial up. The flag is cleared after Reach and before the map opens, as it is read
            // on opening.
            Reach(1, 60);
            SaveSystem::Instance().GetState().TUTORIAL_COMPLETE = false;
        }
        OpenMap();
        ASSERT_TRUE(IsShownNow(popup));
        StepSeconds(1);
        PressKey(Key::Escape);
        StepSeconds(1);
        EXPECT_FALSE(IsShownNow(popup));
        EXPECT_EQ(SceneName(), "LevelSelect");
        PressKey(Key::Escape);
        EXPECT_TRUE(StepUntil([&] { return SceneName() == "MainMenu"; }, 3));
        SettingsStore::SetInt(LevelSelectController::REVIEWED_KEY, 1);
    }
}

TEST_F(LevelSelectSceneTest, TheBalanceCountsUpFromBeforeTheAwardAndLandsExactlyOnIt) {
    struct Case {
        const char* what;
        int balance;
        int award;
        int firstShown;
        bool flies;
        // Handed over as builds before the wallet did, in the settings.
        bool isInOldSettingsKey = false;
    };
    // The label starts at the balance less the award: 130 - 30 = 100 and 300 - 250 = 50. An award
    // of 90 on a balance of 40 would start below zero, so there the label shows 40 at once and no
    // coins fly.
    const Case cases[] = {
        {"a small award, a coin each", 130, 30, 100, true},
        // 100 coins of 2.5, rounded to 2 each: the label still lands on the balance.
        {"an award of 250", 300, 250, 50, true},
        {"no award", 70, 0, 70, false},
        {"an award larger than the balance", 40, 90, 40, false},
        {"an award an older build left in the settings", 130, 30, 100, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Wallet::ResetForTests();
        Reach(1, c.balance);
        if (c.isInOldSettingsKey) {
            SettingsStore::SetInt(Wallet::OLD_AWARD_SETTINGS_KEY, c.award);
        } else {
            // As a race banks it: the balance above holds it already.
            Wallet::Instance().BankAward(c.award);
            // BankAward raises the balance as well as noting the award, so the same amount is
            // taken off again: 130 + 30 - 30 leaves 130, with 30 still waiting to be counted up.
            Wallet::Instance().Bank(-c.award);
        }
        OpenMap();
        const CoinCountUp& countUp = *Find<CoinCountUp>();
        EXPECT_EQ(Wallet::Instance().PendingAward(), 0) << "read once, then cleared";
        EXPECT_FALSE(SettingsStore::HasKey(Wallet::OLD_AWARD_SETTINGS_KEY));
        EXPECT_EQ(countUp.ShownCoins(), c.firstShown);
        EXPECT_EQ(countUp.coinText->text, std::to_string(c.firstShown));
        EXPECT_EQ(countUp.IsFlying(), c.flies);
        std::vector<int> shown;
        // The condition doubles as a recorder, noting each new value of the label as time is
        // stepped. It may also end by running out its 5 seconds, so IsFlying is checked again
        // afterwards.
        StepUntil([&] {
            if (shown.empty() || shown.back() != countUp.ShownCoins()) shown.push_back(countUp.ShownCoins());
            return !countUp.IsFlying();
        }, 5);
        EXPECT_FALSE(countUp.IsFlying());
        EXPECT_EQ(countUp.coinText->text, std::to_string(c.balance));
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "the label only counts up";
        if (c.flies) {
            EXPECT_GT(shown.size(), 2u) << "the coins arrive one by one";
        }
    }
}

TEST_F(LevelSelectSceneTest, AnAwardOfTwoHundredFiftyFliesAHundredCoinsOfTwo) {
    EXPECT_EQ(CoinCountUp::FlyingCoinsFor(250), 100);
    EXPECT_FLOAT_EQ(CoinCountUp::WorthOfEach(250), 2.5f);
    Reach(1, 50);
    Wallet::Instance().BankAward(250);
    OpenMap();
    const CoinCountUp& countUp = *Find<CoinCountUp>();
    StepSeconds(CoinCountUp::BURST_DELAY_SECONDS + 0.05f);
    EXPECT_EQ(Object("LevelSelectCanvas/CoinFlight").ChildCount(), 101u) << "the origin and a hundred coins";
    // Before the last coins land the label has counted 2 a coin, short of the balance.
    ASSERT_TRUE(StepUntil([&] { return countUp.ShownCoins() >= 240; }, 3));
    // From 50, coins worth 2 keep the difference even, whichever value at or past 240 the wait
    // stops on. A hundred of them make only 250, so the missing 50 must be added by the end to
    // reach 300.
    EXPECT_EQ((countUp.ShownCoins() - 50) % 2, 0);
    ASSERT_TRUE(StepUntil([&] { return !countUp.IsFlying(); }, 3));
    EXPECT_EQ(countUp.ShownCoins(), 300);
}

TEST_F(LevelSelectSceneTest, LeavingTheMapDuringTheCountUpLosesNoCoins) {
    Reach(1, 50);
    Wallet::Instance().BankAward(150);
    SaveSystem::Instance().SaveStateToDisk();
    OpenMap();
    StepSeconds(0.7f);
    ASSERT_TRUE(Find<CoinCountUp>()->IsFlying());
    Click(Object("LevelSelectCanvas/RaceButton"));
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "Game"; }, 3));
    // The state in memory is dropped, so the 200 below, 50 and the award of 150, is what the disk
    // holds.
    SaveSystem::ResetForTests();
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, 200);
    EXPECT_EQ(Wallet::Instance().PendingAward(), 0) << "the award is not counted up twice";
}

TEST_F(LevelSelectSceneTest, ASaveWithATrackNumberOutsideTheChampionshipShowsTheNearestRealTrack) {
    struct Case {
        const char* what;
        int savedTrack;
        int shownTrack;
    };
    // The last case has no room above it: adding even 1 to the raw number would overflow an int.
    const Case cases[] = {
        {"negative", -7, 1},
        {"zero", 0, 1},
        {"far beyond the last track", 50'000'000, GrandPrix::LAST_TRACK},
        {"the largest int", INT_MAX, GrandPrix::LAST_TRACK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnvironmentDecider::ResetEnvSequence();
        Reach(c.savedTrack);
        OpenMap();
        const std::vector<int> tracks = StripTracks();
        // An ASSERT, because calling back() on an empty vector below would be undefined.
        ASSERT_FALSE(tracks.empty());
        EXPECT_LE(tracks.size(), 6u);
        EXPECT_LE(tracks.back(), GrandPrix::LAST_TRACK);
        EXPECT_EQ(LookOf(*Strip().ButtonOf(c.shownTrack)), Look::Current);
        EXPECT_EQ(LevelController::Instance()->GetCurrentLevel().index, c.shownTrack) << "the race runs on it too";
    }
}

TEST(GrandPrixTest, TracksGroupInThreesWithTheThirdAFinals) {
    struct Case {
        int track;
        int grandPrix;
        int finals;
        bool isFirst;
    };
    // The cases sit at the edges of the groups: 3 still belongs to the first grand prix and 4
    // opens the second, whose finals is 2 x 3 = 6.
    for (const Case c : {Case{1, 1, 3, true}, Case{2, 1, 3, false}, Case{3, 1, 3, false}, Case{4, 2, 6, true},
                         Case{6, 2, 6, false}, Case{7, 3, 9, true}}) {
        SCOPED_TRACE(c.track);
        EXPECT_EQ(GrandPrix::Of(c.track), c.grandPrix);
        EXPECT_EQ(GrandPrix::FinalsOf(c.track), c.finals);
        EXPECT_EQ(GrandPrix::IsFirstTrack(c.track), c.isFirst);
    }
    EXPECT_TRUE(GrandPrix::IsFinals(GrandPrix::LAST_TRACK)) << "the championship ends on a finals";
}
