/*
 * Plays the garage of the LevelSelect scene through its real objects and checks what the player
 * sees against what the save holds. A test prepares the save, OpenMap or OpenGarage loads the
 * scene from it, and clicks, taps and stepped time then drive upgrades, class raises, bike
 * selection, the video offer and the slide between map and garage. The order matters, because the
 * scene reads the save and the bike catalogue as it is built. SaveSystem, VanitySettings,
 * LevelController, the video provider and the language are shared across scenes, so tests reset or
 * restore them. Some tests go on into the race to see that a choice made in the garage arrives
 * there.
 */
#include <gtest/gtest.h>

#include "ads/DesktopAdBridge.hpp"

#include <string>
#include <tuple>
#include <vector>

#include "career/LevelController.hpp"
#include "career/SaveState.hpp"
#include "career/ShopSettings.hpp"
#include "career/UpgradeShop.hpp"
#include "data/VanityItemBike.hpp"
#include "career/VanitySettings.hpp"
#include "engine/core/Random.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/platform/Translations.hpp"
#include "presentation/SpriteAnimator.hpp"
#include "race/IsPlayer.hpp"
#include "screens/BikeSelectButton.hpp"
#include "screens/BikeSelection.hpp"
#include "screens/BikeUpgrader.hpp"
#include "screens/CCUpgradeScreen.hpp"
#include "screens/CustomButton.hpp"
#include "screens/GarageVideoOffer.hpp"
#include "base/Localization.hpp"
#include "screens/LevelSelectController.hpp"
#include "screens/ScreenTransitioner.hpp"
#include "screens/Statbar.hpp"
#include "screens/RewardScreen.hpp"
#include "screens/VanityButton.hpp"
#include "support/GameScenesFixture.hpp"
#include "track/EnvironmentDecider.hpp"

using Keys = SaveState::Keys;

// Puts the shared state into a known start and offers helpers in the terms of the garage. The
// helpers that look things up need the LevelSelect scene to be loaded.
class GarageSceneTest : public GameScenesTest {
protected:
    void SetUp() override {
        GameScenesTest::SetUp();
        EnvironmentDecider::ResetEnvSequence();
        VanitySettings::ResetForTests();
        SettingsStore::SetInt(LevelSelectController::REVIEWED_KEY, 1);
        // With this false and coins enough for a block, the map opens the garage tutorial over its
        // buttons. The tutorial's own test turns it back.
        SaveSystem::Instance().GetState().TUTORIAL_COMPLETE = true;
        // With no provider set, the offer goes to the scene's own ad service. Tests that need an
        // answer at once set a provider of their own.
        GarageVideoOffer::SetProvider({});
        // Picking a locked bike asks for a video; the tests of the offer say when one plays.
        SettingsStore::SetString(DesktopAdBridge::AVAILABILITY_KEY, "unavailable");
    }
    // Mirrors SetUp for the state that outlives a scene. One test calls TearDown and SetUp by hand
    // halfway through, so the pair has to bring back a usable fixture and not just end one.
    void TearDown() override {
        GarageVideoOffer::SetProvider({});
        GameScenesTest::TearDown();
        EnvironmentDecider::ResetEnvSequence();
        VanitySettings::ResetForTests();
        LevelController::ResetForTests();
        SaveSystem::ResetForTests();
    }

    // The coins are written into the state already held, so whatever else a test put into the save
    // before the call is still there when the scene loads. A failed ASSERT leaves just this
    // helper; a caller that must stop as well has to ask HasFatalFailure.
    void OpenMap(int coins) {
        SaveState& state = SaveSystem::Instance().GetState();
        state.PLAYER_COINS = coins;
        SaveSystem::Instance().SetState(state, true);
        Load("LevelSelect");
        ASSERT_EQ(SceneName(), "LevelSelect");
        StepFrames(2);
    }
    void OpenGarage(int coins) {
        OpenMap(coins);
        Click(Object("LevelSelectCanvas/GarageButton"));
        // The slide takes one second and the garage's select button reacts only at its end, so 1.2
        // seconds leaves a margin before a test clicks.
        StepSeconds(1.2f);
        ASSERT_TRUE(Slide().IsShowingBikeSelect());
    }

    // These lookups search the scene at each call, so they still give the right object after a
    // reload, where a reference kept from the scene before would not.
    [[nodiscard]] ScreenTransitioner& Slide() const { return *Find<ScreenTransitioner>(); }
    [[nodiscard]] BikeUpgrader& Upgrader() const { return *Find<BikeUpgrader>(); }
    [[nodiscard]] BikeSelection& Selection() const { return *Find<BikeSelection>(); }
    [[nodiscard]] Statbar& Bar(Keys stat) const {
        for (const Ref<Statbar>& bar : Upgrader().statbars) {
            if (bar->stat == stat) return *bar;
        }
        throw std::runtime_error("no bar");
    }
    [[nodiscard]] GameObject& BuyButtonOf(Keys stat) const { return *Bar(stat).buyButton; }
    void Buy(Keys stat) { Click(BuyButtonOf(stat)); }
    // Every press of a frame's worth reaches the bar, as several quick taps would.
    void PressTwiceInOneFrame(Keys stat) {
        Bar(stat).TryToUpgrade();
        Bar(stat).TryToUpgrade();
        StepFrames(1);
    }
    // Each stat has one count per class, and this reads the one of the current class. After a
    // raise it therefore looks at the new class's entry, which starts at 0.
    static int Bought(Keys stat) {
        const SaveState& state = SaveSystem::Instance().GetState();
        return state.UPGRADE_VALUES.at(stat)[static_cast<std::size_t>(state.BIKE_UPGRADE_LEVEL)];
    }
    // The state as the file holds it.
    static SaveState OnDisk() {
        // Resetting the service forces the next GetState to read the file, so a change that was
        // made in memory but not saved is missing from the result. The live save is the re-read
        // one from here on; take references to the state again after this call.
        SaveSystem::ResetForTests();
        return SaveSystem::Instance().GetState();
    }
    // Fills the bars of the class the save is at now, so a test that wants another class has to
    // set BIKE_UPGRADE_LEVEL first.
    static void FillAllBars() {
        SaveState& state = SaveSystem::Instance().GetState();
        const int blocks = ShopSettings::Data().upgradeBlocks[static_cast<std::size_t>(state.BIKE_UPGRADE_LEVEL)];
        for (Keys stat : SaveState::ALL_KEYS) state.UPGRADE_VALUES[stat][static_cast<std::size_t>(state.BIKE_UPGRADE_LEVEL)] = blocks;
        SaveSystem::Instance().SetState(state, true);
    }
    // Asks for the whole chain of parents, so an object that is itself active under a hidden popup
    // counts as not shown.
    [[nodiscard]] bool IsShown(std::string_view path) const { return Object(path).ActiveInHierarchy(); }
    // A locked bike asks before its video: Watch, or Not now.
    void AnswerTheQuestion(bool isWatched) {
        ASSERT_TRUE(IsShown("MapPopupCanvas/VideoQuestion"));
        // The waits before and after the click let the question finish opening and closing.
        // Callers wrap this helper in ASSERT_NO_FATAL_FAILURE, because a failed ASSERT in here
        // would not end the test by itself.
        StepSeconds(0.6f);
        Click(Object(std::string("MapPopupCanvas/VideoQuestion/Box/") + (isWatched ? "Watch" : "Later")));
        StepSeconds(0.6f);
    }
    [[nodiscard]] std::string PriceShown(Keys stat) const { return Bar(stat).priceText->text; }
};

TEST_F(GarageSceneTest, BlocksCostTheBasePlusTheIncreasePerBlockBoughtAndEachPurchaseIsSavedAtOnce) {
    const ShopSettingsData& shop = ShopSettings::Data();
    // Prices are listed per class, and index 0 is the class a fresh save starts in.
    const int base = shop.baseCost[0];
    const int step = shop.prUpgradePriceIncrease[0];
    OpenGarage(10000);
    for (int bought = 0; bought < 3; ++bought) {
        SCOPED_TRACE(bought);
        EXPECT_EQ(PriceShown(Keys::SPIN_UPGRADE), std::to_string(base + bought * step));
        Buy(Keys::SPIN_UPGRADE);
    }
    // The three blocks cost base, base + step and base + 2 * step. The increases add up to 0 + 1 +
    // 2 = 3 steps, which gives 3 * base + 3 * step.
    const int spent = 3 * base + 3 * step;
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, 10000 - spent);
    EXPECT_EQ(Object("LevelSelectCanvas/Balance/Count").GetComponent<Text>()->text, std::to_string(10000 - spent));
    // The coins and the balance text change with the press, while the blocks of the bar are given
    // half a second to fill.
    StepSeconds(0.5f);
    EXPECT_EQ(Bar(Keys::SPIN_UPGRADE).FilledBlocks(), 3);
    // The file is read after the checks on the live state, because OnDisk replaces that state.
    const SaveState disk = OnDisk();
    EXPECT_EQ(disk.PLAYER_COINS, 10000 - spent);
    EXPECT_EQ(disk.UPGRADE_VALUES.at(Keys::SPIN_UPGRADE)[0], 3);
}

TEST_F(GarageSceneTest, AShortBalanceBuysNothingGreysTheButtonAndShowsTheHint) {
    const int price = ShopSettings::Data().baseCost[0];
    // One coin short is the nearest balance that must still be refused.
    OpenGarage(price - 1);
    // Grey is only a look: the button still takes the press below, and that press brings up the
    // hint.
    EXPECT_EQ(BuyButtonOf(Keys::SPEED_UPGRADE).GetComponent<Image>()->material, ImageMaterial::Grey);
    Buy(Keys::SPEED_UPGRADE);
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, price - 1);
    EXPECT_EQ(Bought(Keys::SPEED_UPGRADE), 0);
    EXPECT_TRUE(IsShown("LevelSelectCanvas/Garage/CoinShortHint/Line"));
    StepSeconds(2);
    EXPECT_FALSE(IsShown("LevelSelectCanvas/Garage/CoinShortHint/Line"));
}

// Two presses arrive with no frame between them, so the second must already see the coins and
// blocks the first one left. Neither the greyed look nor the hiding of the button can be relied on
// to stop it.
TEST_F(GarageSceneTest, FastPressesNeverBuyPastTheBalanceOrTheFullBar) {
    const ShopSettingsData& shop = ShopSettings::Data();
    const int blocks = shop.upgradeBlocks[0];
    struct Case {
        const char* name;
        int coins;
        int alreadyBought;
        int expectBought;
    };
    // Buying one block from first + first / 2 coins leaves first / 2, less than any block costs.
    // With a base of 100 that is 150 coins, 50 after the first press, and the second press is
    // refused.
    const int first = shop.baseCost[0];
    // The last block is bought with blocks - 1 already there, so its price carries blocks - 1
    // increases. With exactly that many coins the purchase must go through and leave 0, which
    // tells "enough" from "more than enough".
    const int last = shop.baseCost[0] + (blocks - 1) * shop.prUpgradePriceIncrease[0];
    for (const Case c : {Case{"coins for one block only", first + first / 2, 0, 1},
                         Case{"one block of room left", 100000, blocks - 1, blocks},
                         Case{"coins for exactly the last block", last, blocks - 1, blocks}}) {
        SCOPED_TRACE(c.name);
        // The reset makes the save come from the file again, and the file holds what the case
        // before bought. The stat's count is therefore written for each case, and OpenGarage
        // writes the coins.
        SaveSystem::ResetForTests();
        SaveState& state = SaveSystem::Instance().GetState();
        state.UPGRADE_VALUES[Keys::BOOST_UPGRADE][0] = c.alreadyBought;
        SaveSystem::Instance().SetState(state, true);
        OpenGarage(c.coins);
        PressTwiceInOneFrame(Keys::BOOST_UPGRADE);
        EXPECT_EQ(Bought(Keys::BOOST_UPGRADE), c.expectBought);
        EXPECT_GE(SaveSystem::Instance().GetState().PLAYER_COINS, 0);
        // A full bar has no next block to sell, so its button goes away; in the first case there
        // is still room and it stays.
        EXPECT_EQ(BuyButtonOf(Keys::BOOST_UPGRADE).ActiveSelf(), c.expectBought < blocks);
    }
}

// Follows the coins through two purchases: the balance of lastBlock + raise falls to raise with
// the last block and to 0 with the class. Both must therefore accept a balance that is exactly the
// price.
TEST_F(GarageSceneTest, TheFourthFullBarBringsTheStampAndTheRaiseEmptiesTheBarsForTheNewClass) {
    const ShopSettingsData& shop = ShopSettings::Data();
    const int blocks = shop.upgradeBlocks[0];
    SaveState& state = SaveSystem::Instance().GetState();
    for (Keys stat : SaveState::ALL_KEYS) state.UPGRADE_VALUES[stat][0] = blocks;
    // Three bars are full and this one lacks a single block, so the offer must stay away until
    // that block is bought.
    state.UPGRADE_VALUES[Keys::ACCEL_UPGRADE][0] = blocks - 1;
    // The raise copies this number into TRACK_AT_CC_UPGRADE, which is checked below; 7 is distinct
    // enough not to be mistaken for a default.
    state.LEVELS_UNLOCKED = 7;
    SaveSystem::Instance().SetState(state, true);
    const int lastBlock = shop.baseCost[0] + (blocks - 1) * shop.prUpgradePriceIncrease[0];
    const int raise = shop.CCUpgradePrice[0];
    OpenGarage(lastBlock + raise);
    EXPECT_FALSE(Upgrader().IsOfferShown());

    Buy(Keys::ACCEL_UPGRADE);
    EXPECT_TRUE(Upgrader().IsOfferShown());
    EXPECT_TRUE(Upgrader().stamp->ActiveSelf());
    EXPECT_EQ(Upgrader().upgradeButtonCoinText->text, std::to_string(raise));
    // Gives the fade of the bars time to arrive at its dimmed value.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Upgrader().statCanvasGroup->alpha, BikeUpgrader::DIMMED_ALPHA);

    Click(Upgrader().upgradeButton->Object());
    EXPECT_EQ(SaveSystem::Instance().GetState().BIKE_UPGRADE_LEVEL, 1);
    EXPECT_TRUE(LevelController::Instance()->GetCurrentLevel().isClassJustRaised);
    // From here the checks on the bars run with the save read back from the file, while the screen
    // still shows what the raise put there.
    const SaveState disk = OnDisk();
    EXPECT_EQ(disk.PLAYER_COINS, 0) << "exactly enough leaves nothing";
    EXPECT_EQ(disk.BIKE_UPGRADE_LEVEL, 1);
    EXPECT_EQ(disk.TRACK_AT_CC_UPGRADE, 7);
    EXPECT_EQ(Upgrader().bikeUpgradeLevelText->text, "100CC");
    for (Keys stat : SaveState::ALL_KEYS) {
        // The counts are 0 because they now belong to class 1. The number of blocks and the first
        // price come from that class's entries as well, so all three must switch together.
        EXPECT_EQ(Bar(stat).CurrentUpgrade(), 0);
        EXPECT_EQ(Bar(stat).FilledBlocks(), 0);
        EXPECT_EQ(Bar(stat).TotalUpgradeBlocks(), shop.upgradeBlocks[1]);
        EXPECT_EQ(PriceShown(stat), std::to_string(shop.baseCost[1]));
    }

    CCUpgradeScreen& celebration = *Find<CCUpgradeScreen>();
    EXPECT_TRUE(celebration.IsOpen());
    EXPECT_EQ(celebration.headlineText->text, "100CC");
    EXPECT_TRUE(celebration.newBikeRenderer->Object().ActiveSelf()) << "the catalogue has bikes at 100CC";
    // The back button closes the celebration as OK does, and stays in the garage.
    PressKey(Key::Escape);
    // Time for the celebration to go; afterwards the offer is withdrawn and the bars are back at
    // full alpha, since the new class has empty bars.
    StepSeconds(2);
    EXPECT_FALSE(celebration.Object().ActiveSelf());
    EXPECT_TRUE(Slide().IsShowingBikeSelect());
    EXPECT_FALSE(Upgrader().IsOfferShown());
    EXPECT_FLOAT_EQ(Upgrader().statCanvasGroup->alpha, 1);
}

TEST_F(GarageSceneTest, AtTheTopClassTheMaxedStampShowsAndNoRaiseIsOffered) {
    SaveState& state = SaveSystem::Instance().GetState();
    // Classes count from 0, so the last one is the total less one.
    state.BIKE_UPGRADE_LEVEL = ShopSettings::TotalUpgradeLevels() - 1;
    SaveSystem::Instance().SetState(state, true);
    // Comes after the class has been stored, because FillAllBars fills the bars of the current
    // class.
    FillAllBars();
    OpenGarage(1000000);
    EXPECT_TRUE(Upgrader().fullyMaxedStamp->ActiveSelf());
    EXPECT_FALSE(Upgrader().IsOfferShown());
    // Called directly because there is no offer to click. The method itself has to refuse, and
    // with a million coins the price cannot be the reason.
    Upgrader().TryToUpgrade();
    EXPECT_EQ(SaveSystem::Instance().GetState().BIKE_UPGRADE_LEVEL, ShopSettings::TotalUpgradeLevels() - 1);
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, 1000000);
}

// Cells and catalogue share their index, which the other tests rely on when they tap Buttons()[i]
// for bikes[i].
TEST_F(GarageSceneTest, TheGridHasACellPerBikeInCatalogueOrderGreyedWhereNotOwnedWithClassLocks) {
    OpenGarage(0);
    const auto& bikes = VanitySettings::Instance().LoadBikes(false);
    const auto& cells = Selection().Buttons();
    ASSERT_EQ(cells.size(), bikes.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(bikes[i]->name);
        const BikeSelectButton& cell = *cells[i];
        EXPECT_EQ(cell.vanityBikeIndex, static_cast<int>(i));
        const bool owned = bikes[i]->unlocked;
        EXPECT_EQ(owned, i == 0) << "a fresh save owns the first bike only";
        EXPECT_EQ(cell.bikeRenderer->material, owned ? ImageMaterial::Normal : ImageMaterial::Grey);
        EXPECT_EQ(cell.tryItButton->ActiveSelf(), !owned);
        // The player rides at 50CC.
        EXPECT_EQ(cell.lockAtCCContainer->ActiveSelf(), !owned && bikes[i]->unlockAtCC > 50);
        if (cell.lockAtCCContainer->ActiveSelf()) {
            EXPECT_EQ(cell.CCLockText->text, std::to_string(bikes[i]->unlockAtCC) + "CC");
        }
    }
}

// As the map's reward screen closes on a bike won from a crate.
TEST_F(GarageSceneTest, ABikeWonOnTheMapIsOwnedInTheGridAndMarksTheGarageButton) {
    OpenMap(0);
    StepFrames(2);
    const auto& bikes = VanitySettings::Instance().LoadBikes(false);
    // The loaded bikes are the ones the screens read, so setting the flags here stands for the win
    // itself. Closing the reward screen is what makes the grid and the marker look at them again.
    bikes[1]->unlocked = true;
    bikes[1]->isNew = true;
    Find<RewardScreen>(true)->OnClose();
    const VanityButton& marker = *Find<VanityButton>(true);
    EXPECT_TRUE(marker.breadcrumb->ActiveSelf()) << "the garage button shows a new bike";
    EXPECT_EQ(Selection().Buttons()[1]->bikeRenderer->material, ImageMaterial::Normal) << "owned in the grid";
}

TEST_F(GarageSceneTest, ThePickedOwnedBikeIsKeptBySelectAndRacedAndALockedOneFallsBack) {
    SaveState& state = SaveSystem::Instance().GetState();
    // Ownership is saved by the bike's name, while the selection is saved as an index, so the test
    // has to find the index that belongs to the name.
    state.BIKES_UNLOCKED["Blue Heron"] = true;
    SaveSystem::Instance().SetState(state, true);
    OpenGarage(0);
    const auto& bikes = VanitySettings::Instance().LoadBikes(false);
    int heron = -1;
    int locked = -1;
    for (std::size_t i = 0; i < bikes.size(); ++i) {
        if (bikes[i]->name == "Blue Heron") heron = static_cast<int>(i);
        if (!bikes[i]->unlocked && locked < 0) locked = static_cast<int>(i);
    }
    ASSERT_GE(heron, 0);
    // Previews the bike by the cell's own handler, then uses the real button to keep it.
    Selection().Buttons()[static_cast<std::size_t>(heron)]->OnClick();
    Click(Slide().selectButton->Object());
    EXPECT_EQ(OnDisk().SELECTED_BIKE, heron);
    // The map is built again after OnDisk has reset the save, so the second half starts from what
    // was really stored.
    Load("LevelSelect");
    StepFrames(2);

    // A bike not owned is previewed darkened; select takes the preview back to the kept bike.
    Click(Object("LevelSelectCanvas/GarageButton"));
    StepSeconds(1.2f);
    Selection().Buttons()[static_cast<std::size_t>(locked)]->OnClick();
    // Declines the video, which leaves the locked bike in the preview without making it the racing
    // bike.
    ASSERT_NO_FATAL_FAILURE(AnswerTheQuestion(false));
    EXPECT_EQ(Selection().bikeRenderer->color, Selection().lockColor);
    EXPECT_TRUE(Selection().lockContainer->ActiveSelf());
    EXPECT_EQ(Selection().lockInBikeButtonText->text, "Back to my bike") << "the button says what it does";
    // With a locked bike in the preview the same button does not select; it returns to the bike
    // that was kept.
    Click(Slide().selectButton->Object());
    EXPECT_EQ(Selection().CurrentIndex(), heron);
    EXPECT_EQ(VanitySettings::Instance().GetPlayerVanity().bike->name, "Blue Heron");

    Click(Slide().backButton->Object());
    // RACE is hidden while the garage is open, so the slide back has to end before it can be
    // clicked.
    StepSeconds(1.1f);
    Click(Object("LevelSelectCanvas/RaceButton"));
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "Game"; }, 3));
    StepSeconds(1);
    // Goes from the player's marker to its animator and on to the sprite it draws. The texture's
    // name proves that the choice reached the race and not just the settings.
    const IsPlayer* player = Find<IsPlayer>(true);
    ASSERT_NE(player, nullptr);
    const auto* animator = player->Object().GetComponentInChildren<SpriteAnimator>(true);
    ASSERT_NE(animator, nullptr);
    const auto* shown = animator->Object().GetComponent<SpriteRenderer>();
    ASSERT_TRUE(shown && shown->sprite.texture);
    EXPECT_NE(shown->sprite.texture->Name().find("blueheron"), std::string::npos) << shown->sprite.texture->Name();
}

// Through the scene's own ad service: the desktop's five-second video card, watched to the end.
TEST_F(GarageSceneTest, TheTryItOfferPlaysTheAdServicesVideoAndOpensThePopupWhenItWasWatched) {
    // Overrides the fixture's "unavailable", and does so before the scene is loaded.
    SettingsStore::SetString(DesktopAdBridge::AVAILABILITY_KEY, "available");
    OpenGarage(0);
    // The run has just started: no interstitial in the way.
    ASSERT_FALSE(IsShown("SDK/AdCanvas/InterstitialCard"));
    Selection().Buttons()[1]->OnClick();
    const std::string question = "MapPopupCanvas/VideoQuestion";
    ASSERT_TRUE(IsShown(question)) << "a question before the video";
    EXPECT_EQ(Object(question + "/Box/Preview").GetComponent<Image>()->sprite.texture,
              Sprite::Load(BikeSelection::LargeArt(*VanitySettings::Instance().LoadBikes(false)[1])).texture) << "the bike it gives";
    ASSERT_NO_FATAL_FAILURE(AnswerTheQuestion(true));
    // The answer has already let 0.6 seconds pass, so this is about 1.6 seconds into a five-second
    // video and the popup must still be closed. The wait of up to 8 seconds below covers the rest
    // with room to spare.
    StepSeconds(1);
    EXPECT_FALSE(IsShown("MapPopupCanvas/TryItPopup")) << "while the video plays";
    EXPECT_TRUE(StepUntil([&] { return IsShown("MapPopupCanvas/TryItPopup"); }, 8));
    EXPECT_EQ(VanitySettings::Instance().GetPlayerVanity().bike->name, VanitySettings::Instance().LoadBikes(false)[1]->name);
}

TEST_F(GarageSceneTest, TheTryItOfferGivesTheBikeForOneRaceOnlyWhenTheVideoWasWatched) {
    struct Case {
        const char* name;
        bool isWatched;
    };
    for (const Case c : {Case{"no video", false}, Case{"watched", true}}) {
        SCOPED_TRACE(c.name);
        // The provider answers within the call, so no video has to be waited for. It copies the
        // case because it stays set after this turn of the loop has ended.
        GarageVideoOffer::SetProvider([c](GarageVideoOffer::Callback success, GarageVideoOffer::Callback failure) {
            c.isWatched ? success() : failure();
        });
        OpenGarage(0);
        const std::string before = VanitySettings::Instance().GetPlayerVanity().bike->name;
        Selection().Buttons()[1]->OnClick();
        // Watch is chosen in both cases; they differ in whether the provider then reports success
        // or failure.
        ASSERT_NO_FATAL_FAILURE(AnswerTheQuestion(true));
        StepFrames(1);
        EXPECT_EQ(Selection().lockInBikeButtonText->text, Translations::Get("49"));
        // This reads 1 with and without a watched video, so it does not tell whether the bike was
        // given. The racing bike, checked below, does.
        EXPECT_EQ(SaveSystem::Instance().GetState().VIDEO_TRY_BIKE, 1);
        EXPECT_EQ(IsShown("MapPopupCanvas/TryItPopup"), c.isWatched);
        EXPECT_EQ(IsShown("MapPopupCanvas/NoVideoNotice"), !c.isWatched);
        const auto& bikes = VanitySettings::Instance().LoadBikes(false);
        EXPECT_EQ(VanitySettings::Instance().GetPlayerVanity().bike->name, c.isWatched ? bikes[1]->name : before);
        EXPECT_EQ(SaveSystem::Instance().GetState().SELECTED_BIKE, 0) << "a tried bike is not kept";
        EXPECT_FALSE(bikes[1]->unlocked);
        // The back button closes the popup first; the garage stays.
        PressKey(Key::Escape);
        // Long enough for the whole slide, because in the case without a popup the same key has
        // sent the garage away.
        StepSeconds(1.2f);
        EXPECT_FALSE(IsShown("MapPopupCanvas/TryItPopup"));
        EXPECT_EQ(Slide().IsShowingBikeSelect(), c.isWatched) << "without a popup the back button leaves the garage";
    }
}

// The state flips with the click, but the buttons react only when the slide has ended, and that
// gap is where a second key press could do harm. Both ways out must end in the same place.
TEST_F(GarageSceneTest, TheSlideTakesOneSecondSwapsTheButtonsAndBackOrEscapeLeavesTheGarage) {
    enum class Way { BackButton, Escape };
    for (const Way way : {Way::BackButton, Way::Escape}) {
        SCOPED_TRACE(way == Way::BackButton ? "back button" : "escape");
        OpenMap(0);
        const RectTransform& garage = *Object("LevelSelectCanvas/Garage").GetComponent<RectTransform>();
        // The resting position is read before the slide, so the return is checked against the
        // layout's own value and not a fixed number.
        const float mapY = garage.anchoredPosition.y;
        Click(Object("LevelSelectCanvas/GarageButton"));
        EXPECT_TRUE(Slide().IsShowingBikeSelect()) << "from the first frame of the slide";
        EXPECT_FALSE(Slide().selectButton->interactable);
        EXPECT_FALSE(IsShown("LevelSelectCanvas/RaceButton"));
        EXPECT_FALSE(IsShown("LevelSelectCanvas/GarageButton"));
        // Escape during the slide neither leaves the garage nor the map.
        PressKey(Key::Escape);
        StepSeconds(1);
        EXPECT_FLOAT_EQ(garage.anchoredPosition.y, 0);
        EXPECT_TRUE(Slide().selectButton->interactable);
        EXPECT_EQ(SceneName(), "LevelSelect");

        if (way == Way::BackButton) {
            Click(Slide().backButton->Object());
        } else {
            PressKey(Key::Escape);
        }
        StepSeconds(1.1f);
        EXPECT_FALSE(Slide().IsShowingBikeSelect());
        EXPECT_FLOAT_EQ(garage.anchoredPosition.y, mapY);
        EXPECT_TRUE(IsShown("LevelSelectCanvas/RaceButton"));
        EXPECT_TRUE(Slide().customizeButton->interactable);
        EXPECT_EQ(SceneName(), "LevelSelect");
        // A bar tween still running after the slide would go on moving its bar while the map is
        // shown.
        for (const Ref<Statbar>& bar : Upgrader().statbars) {
            EXPECT_FALSE(Tweens::IsRunning(bar->Object(), "statbarTween0")) << "bars are home";
        }
    }
    // Escape on the map goes back to the splash again.
    PressKey(Key::Escape);
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "MainMenu"; }, 3));
}

// The settings panel holds the back button for the map; opened over the garage, one Escape would
// have closed it and left the garage at once.
TEST_F(GarageSceneTest, TheMapsSettingsButtonAndFreeCrateLeaveWithTheStripAndComeBackWithIt) {
    for (const char* path : {"LevelSelectCanvas/SettingsButton", "LevelSelectCanvas/TimedLootCrate"}) {
        SCOPED_TRACE(path);
        OpenMap(0);
        const GameObject& element = Object(path);
        // Looks at the position and not at the active flag, because an element moved off the
        // canvas with its strip can still be active. Its centre must lie inside the canvas and a
        // raycast there must find it, so an element covered by another counts as off screen too.
        const auto isOnScreen = [&] {
            Canvas& canvas = *element.GetComponentInParent<Canvas>();
            // The rectangle is only current after a layout, as the slide has just moved things.
            canvas.Layout();
            const Vec2 centre = element.GetComponent<RectTransform>()->WorldRect().Center();
            const GameObject* hit = EventSystem::Raycast(canvas.CanvasToScreen(centre));
            bool isHit = false;
            // The ray may hit a child such as an icon or caption, so the walk up the parents
            // accepts anything that belongs to the element.
            for (const GameObject* at = hit; at && !isHit; at = at->Parent()) isHit = at == &element;
            return canvas.Rect().Contains(centre) && isHit;
        };
        EXPECT_TRUE(isOnScreen());
        Click(Object("LevelSelectCanvas/GarageButton"));
        StepSeconds(1.2f);
        EXPECT_FALSE(isOnScreen()) << "in the garage";
        PressKey(Key::Escape);
        StepSeconds(1.2f);
        EXPECT_TRUE(isOnScreen()) << "back on the map";
    }
}

TEST_F(GarageSceneTest, TheGridScrollsToTheRowOfTheNewestBikeAndTheMarkerGoesWhenTheGarageOpens) {
    // The flags are set before the map loads, because the marker and the scroll position are
    // worked out from them.
    auto& bikes = VanitySettings::Instance().LoadBikes(false);
    ASSERT_GT(bikes.size(), 8u);
    bikes[2]->isNew = true;
    bikes[7]->isNew = true;
    OpenMap(0);
    EXPECT_TRUE(IsShown("LevelSelectCanvas/GarageButton/NewBikes"));
    EXPECT_EQ(Selection().IsNewIndex(), 7);
    Click(Object("LevelSelectCanvas/GarageButton"));
    StepSeconds(1.2f);
    const float rowHeight = Slide().bikeSelectionLayout->cellSize.y + Slide().bikeSelectionLayout->spacing.y;
    // The grid has three bikes to a row, so indices 0 to 2, 3 to 5 and 6 to 8 make rows 0, 1 and
    // 2. Bike 7 is in row 2, and the content moves up by two rows of cell height plus spacing.
    EXPECT_FLOAT_EQ(Selection().scrollRectContent->anchoredPosition.y, 2 * rowHeight);
    EXPECT_FALSE(IsShown("LevelSelectCanvas/GarageButton/NewBikes"));
    Selection().Buttons()[7]->OnClick();
    EXPECT_EQ(Selection().IsNewIndex(), -1) << "bike 2 is still badged, but the newest is seen";
    // Tapping a bike not owned can bring up the video question, which has to be answered before
    // the back button is used.
    if (IsShown("MapPopupCanvas/VideoQuestion")) {
        ASSERT_NO_FATAL_FAILURE(AnswerTheQuestion(false));
    }
    Click(Slide().backButton->Object());
    StepSeconds(1.1f);
    // Leaving puts the grid back to its top, so the scroll to a new bike does not carry over.
    EXPECT_FLOAT_EQ(Selection().scrollRectContent->anchoredPosition.y, 0);
}

TEST_F(GarageSceneTest, TheTutorialsCopyOfTheGarageButtonOpensTheGarageAndClosesTheTutorial) {
    // Must come before OpenMap, since the tutorial is decided when the map opens.
    SaveSystem::Instance().GetState().TUTORIAL_COMPLETE = false;
    // Exactly the price of one speed block is enough to bring the tutorial.
    OpenMap(UpgradeShop::BlockPrice(SaveSystem::Instance().GetState(), SaveState::Keys::SPEED_UPGRADE));
    ASSERT_TRUE(IsShown("MapPopupCanvas/GarageTutorial"));
    EXPECT_EQ(Object("MapPopupCanvas/GarageTutorial/GarageButtonCopy/Caption").GetComponent<Text>()->text,
              Translations::Get("GARAGE"));
    // The real garage button lies under the tutorial, so the copy has to do two jobs: open the
    // garage and close the tutorial.
    Click(Object("MapPopupCanvas/GarageTutorial/GarageButtonCopy"));
    EXPECT_TRUE(Slide().IsShowingBikeSelect());
    StepSeconds(1);
    EXPECT_FALSE(IsShown("MapPopupCanvas/GarageTutorial"));
}

TEST_F(GarageSceneTest, ASavedSelectionThatIsNoOwnedBikeFallsBackToTheFirstBike) {
    struct Case {
        const char* name;
        int selected;
    };
    // The first two are outside the catalogue and would index past its ends; 4 is a valid index of
    // a bike that a fresh save does not own. All three have to end at bike 0.
    for (const Case c : {Case{"beyond the catalogue", 999}, Case{"negative", -3}, Case{"a bike not owned", 4}}) {
        SCOPED_TRACE(c.name);
        SaveSystem::ResetForTests();
        // The loaded bikes and the player's choice live apart from the save, so they are dropped
        // too; otherwise the case before could decide the result.
        VanitySettings::ResetForTests();
        SaveState& state = SaveSystem::Instance().GetState();
        state.SELECTED_BIKE = c.selected;
        SaveSystem::Instance().SetState(state, true);
        OpenMap(0);
        const auto& bikes = VanitySettings::Instance().LoadBikes(false);
        EXPECT_EQ(Selection().CurrentIndex(), 0);
        // Compares the bike object itself and not its name, so the racing bike must be the
        // catalogue's own entry.
        EXPECT_EQ(VanitySettings::Instance().GetPlayerVanity().bike, bikes.front());
        EXPECT_FALSE(Selection().lockContainer->ActiveSelf());
    }
}

// The confirm button names what it would do, and the preview names the bike, in every language.
TEST_F(GarageSceneTest, TheBikeInUseSaysSoAndThePreviewNamesTheBike) {
    SaveState& state = SaveSystem::Instance().GetState();
    state.BIKES_UNLOCKED["Blue Heron"] = true;
    SaveSystem::Instance().SetState(state, true);
    OpenGarage(0);
    const auto& bikes = VanitySettings::Instance().LoadBikes(false);
    std::size_t heron = 0;
    while (heron < bikes.size() && bikes[heron]->name != "Blue Heron") ++heron;
    ASSERT_LT(heron, bikes.size());
    // The labels are read through functions because the text changes with each tap and the whole
    // screen is replaced when the scene loads again.
    const auto label = [&] { return Selection().lockInBikeButtonText->text; };
    const auto name = [&] { return Selection().bikeNameText->text; };
    EXPECT_EQ(label(), "In use");
    EXPECT_EQ(name(), "Dustrunner");
    Selection().Buttons()[heron]->OnClick();
    EXPECT_EQ(label(), "Select");
    EXPECT_EQ(name(), "Blue Heron");
    Click(Slide().selectButton->Object());
    EXPECT_EQ(label(), "In use");
    // Previewing another owned bike offers to select it, even if it was in use a moment ago.
    Selection().Buttons()[0]->OnClick();
    EXPECT_EQ(label(), "Select");
    EXPECT_EQ(name(), "Dustrunner");

    for (const auto& [code, inUse, bike] : {std::tuple{"es", "En uso", "Correpolvo"}, std::tuple{"zh-Hans", "使用中", "尘土飞驰"}}) {
        // The language is set before the load so that the scene is built with its texts.
        Translations::SetLanguage(code);
        Load("LevelSelect");
        StepFrames(2);
        Click(Object("LevelSelectCanvas/GarageButton"));
        StepSeconds(1.2f);
        // Tapping the first bike made it the racing bike: the garage comes back with it in use.
        EXPECT_EQ(label(), inUse) << code;
        EXPECT_EQ(name(), bike) << code;
        Selection().Buttons()[heron]->OnClick();
        EXPECT_EQ(label(), Translations::Get("71")) << code;
        // Goes back to the first bike so that the next language also finds it in use.
        Selection().Buttons()[0]->OnClick();
    }
    // The language is shared by the whole test program, so it is put back for the tests that
    // follow.
    Translations::SetLanguage("en");
}

// The garage left and opened again on the same map: the preview shows the bike the next race is
// ridden on, whatever was looked at last, whichever way the garage was left.
TEST_F(GarageSceneTest, TheGarageOpensAgainOnTheRiddenBikeNotTheLastOneLookedAt) {
    struct Case {
        const char* name;
        bool isHeronTapped;
        bool isTried;
        bool isLeftWithEscape;
    };
    const Case cases[] = {
        {"a bike not owned looked at", false, false, false},
        {"another owned bike tapped, then one not owned", true, false, true},
        {"a bike tried with a video, then another looked at", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VanitySettings::ResetForTests();
        SaveState& state = SaveSystem::Instance().GetState();
        // Replaces the whole list so that exactly two bikes are owned. LoadBikes is called here
        // just to learn the first one's name, and that fills VanitySettings from the old save; the
        // second reset below drops it again, so that the garage loads its bikes from this save.
        state.BIKES_UNLOCKED = {{VanitySettings::Instance().LoadBikes(true).front()->name, true}, {"Blue Heron", true}};
        state.SELECTED_BIKE = 0;
        SaveSystem::Instance().SetState(state, true);
        VanitySettings::ResetForTests();
        GarageVideoOffer::SetProvider([](GarageVideoOffer::Callback success, GarageVideoOffer::Callback) { success(); });
        OpenGarage(0);
        const auto& bikes = VanitySettings::Instance().LoadBikes(false);
        // Two locked bikes are needed: one to try and another to look at afterwards.
        std::vector<int> locked;
        int heron = -1;
        for (std::size_t i = 0; i < bikes.size(); ++i) {
            if (bikes[i]->name == "Blue Heron") heron = static_cast<int>(i);
            if (!bikes[i]->unlocked) locked.push_back(static_cast<int>(i));
        }
        ASSERT_GE(heron, 0);
        ASSERT_GE(locked.size(), 2u);
        const auto tap = [&](int index) { Selection().Buttons()[static_cast<std::size_t>(index)]->OnClick(); };
        // Holds the index the garage must come back to; it follows the steps of the case and stays
        // 0 if no bike was taken.
        int ridden = 0;
        if (c.isHeronTapped) {
            tap(heron);
            ridden = heron;
        }
        if (c.isTried) {
            tap(locked[0]);
            ASSERT_NO_FATAL_FAILURE(AnswerTheQuestion(true));
            // Closes the popup of the tried bike. The garage stays open under it.
            PressKey(Key::Escape);
            StepSeconds(0.6f);
            ASSERT_FALSE(IsShown("MapPopupCanvas/TryItPopup"));
            ridden = locked[0];
        }
        tap(locked[1]);
        ASSERT_NO_FATAL_FAILURE(AnswerTheQuestion(false));
        // Proves the preview really is on the other bike before leaving; without this the check
        // after coming back could pass with nothing to restore.
        ASSERT_EQ(Selection().bikeNameText->text, Localization::ShownBikeName(bikes[static_cast<std::size_t>(locked[1])]->name));

        if (c.isLeftWithEscape) {
            PressKey(Key::Escape);
        } else {
            Click(Slide().backButton->Object());
        }
        StepSeconds(1.1f);
        ASSERT_FALSE(Slide().IsShowingBikeSelect());
        Click(Object("LevelSelectCanvas/GarageButton"));
        StepSeconds(1.2f);
        ASSERT_TRUE(Slide().IsShowingBikeSelect());

        // Index, name, picture, colour and lock are checked one by one because the preview has to
        // bring back all of them. A right index with the last bike's dark colour would still
        // mislead the player.
        const VanityItemBike& shown = *bikes[static_cast<std::size_t>(ridden)];
        EXPECT_EQ(Selection().CurrentIndex(), ridden);
        EXPECT_EQ(Selection().bikeNameText->text, Localization::ShownBikeName(shown.name));
        EXPECT_EQ(Selection().bikeRenderer->sprite.texture, Sprite::Load(BikeSelection::LargeArt(shown)).texture);
        EXPECT_EQ(Selection().bikeRenderer->color, Selection().unlockPreviewColor) << "not darkened";
        EXPECT_FALSE(Selection().lockContainer->ActiveSelf());
        EXPECT_EQ(VanitySettings::Instance().GetPlayerVanity().bike->name, shown.name) << "the racing bike is unchanged";
        if (!c.isTried) {
            EXPECT_EQ(Selection().lockInBikeButtonText->text, Translations::Get("BIKE_IN_USE"));
        }
        // The heron was tapped but the select button was not pressed, so tapping an owned bike is
        // enough for the save to hold it. A tried bike leaves the saved index at 0.
        EXPECT_EQ(SaveSystem::Instance().GetState().SELECTED_BIKE, c.isHeronTapped ? heron : 0) << "a tried bike is not kept";
    }
}

// Every catalogue bike has its name in every language, and the gap between the rows of the grid
// can be wheeled through to the last row.
TEST_F(GarageSceneTest, EveryRowOfTheGridCanBeWheeledIntoTheView) {
    OpenGarage(0);
    const auto& cells = Selection().Buttons();
    ASSERT_GE(cells.size(), 7u) << "three rows or more";
    GameObject& grid = Object("LevelSelectCanvas/Garage/BikeGrid");
    const auto* view = grid.GetComponent<RectTransform>();
    // A cell counts as in view when its whole height fits, with half a unit of tolerance at both
    // edges for rounding in the layout.
    const auto isInView = [&](std::size_t cell) {
        grid.GetComponentInParent<Canvas>()->Layout();
        const UIRect shown = view->WorldRect();
        const UIRect rect = cells[cell]->Object().GetComponent<RectTransform>()->WorldRect();
        return rect.y >= shown.y - 0.5f && rect.y + rect.height <= shown.y + shown.height + 0.5f;
    };
    EXPECT_TRUE(isInView(0));
    EXPECT_FALSE(isInView(cells.size() - 1));
    auto* canvas = grid.GetComponentInParent<Canvas>();
    canvas->Layout();
    // The wheel acts on what is under the pointer, so the pointer is put on the middle of the grid
    // first.
    input.mousePosition = canvas->CanvasToScreen(view->WorldRect().Center());
    // Stops as soon as the last row is visible. The limit of 20 makes a grid that does not scroll
    // fail the check below instead of looping for ever.
    for (int notch = 0; notch < 20 && !isInView(cells.size() - 1); ++notch) {
        input.wheelNotches = -1;
        StepFrames(1);
    }
    EXPECT_TRUE(isInView(cells.size() - 1)) << "the last row comes into the view";
    EXPECT_FALSE(isInView(0));
    // The way down took 20 notches at most, so as many upwards reach the top from wherever it
    // stopped.
    for (int notch = 0; notch < 20; ++notch) {
        input.wheelNotches = 1;
        StepFrames(1);
    }
    EXPECT_TRUE(isInView(0)) << "and back to the first";

    for (const char* code : {"en", "es", "zh-Hans"}) {
        Translations::SetLanguage(code);
        for (const auto& bike : VanitySettings::Instance().LoadBikes(false)) {
            const std::string shown = Localization::ShownBikeName(bike->name);
            EXPECT_FALSE(shown.empty()) << code;
            // A bike's name in the catalogue is its English one, so equality is right for English
            // and means a missing translation elsewhere.
            if (std::string(code) != "en") {
                EXPECT_NE(shown, bike->name) << code << ": " << bike->name << " is untranslated";
            }
        }
    }
    Translations::SetLanguage("en");
}

// A class raised in the garage reaches the opponents of the track RACE makes next: they start at the
// new class's start value, where a save with the same class, raised before the last race, gives
// them one step of the class's growth. Same seed, same dealing: only that step differs.
TEST_F(GarageSceneTest, AClassRaisedInTheGarageStartsTheNextTracksOpponentsAtTheClassStartValue) {
    // Brings the game to class 1 with track 6 won in one of two ways, presses RACE and returns the
    // opponents' speed modifiers. As it returns a value, ASSERT cannot be used directly in it; a
    // failure in a helper is passed on by returning early with an empty list.
    const auto opponentsOfTheNextTrack = [&](bool isRaisedInTheGarage) {
        StartServices();
        const ShopSettingsData& shop = ShopSettings::Data();
        SaveState& state = SaveSystem::Instance().GetState();
        state.LEVELS_UNLOCKED = 6;
        if (isRaisedInTheGarage) {
            // Full bars are what bring the offer, so the class can be raised by a click with no
            // blocks to buy first.
            for (Keys stat : SaveState::ALL_KEYS) state.UPGRADE_VALUES[stat][0] = shop.upgradeBlocks[0];
        } else {
            state.BIKE_UPGRADE_LEVEL = 1;
            // The same track number the raise in the garage records, so both runs agree on where
            // the class began and differ in the flag alone.
            state.TRACK_AT_CC_UPGRADE = 7;
        }
        SaveSystem::Instance().SetState(state, true);
        // Track 6 won: the map makes track 7 when RACE is pressed.
        LevelController::Instance()->CreateNewLevel(6);
        LevelController::Instance()->LevelOver(1);
        std::vector<float> strengths;
        if (isRaisedInTheGarage) {
            OpenGarage(shop.CCUpgradePrice[0]);
            if (HasFatalFailure()) return strengths;
            Click(Upgrader().upgradeButton->Object());
            // The save was given 6, so the 7 shows that the raise takes the number after the win
            // has been counted.
            EXPECT_EQ(SaveSystem::Instance().GetState().TRACK_AT_CC_UPGRADE, 7);
            // The first Escape closes the celebration and the second leaves the garage; the waits
            // let each finish before the next click.
            PressKey(Key::Escape);
            StepSeconds(2);
            PressKey(Key::Escape);
            StepSeconds(1.2f);
        } else {
            OpenMap(0);
            if (HasFatalFailure()) return strengths;
        }
        EXPECT_EQ(SaveSystem::Instance().GetState().BIKE_UPGRADE_LEVEL, 1);
        EXPECT_EQ(LevelController::Instance()->GetCurrentLevel().isClassJustRaised, isRaisedInTheGarage);
        // Seeded right before RACE because the two ways here may have used up different amounts of
        // random numbers.
        Random::InitState(11);
        Click(Object("LevelSelectCanvas/RaceButton"));
        const LevelInfo& track = LevelController::Instance()->GetCurrentLevel();
        EXPECT_EQ(track.index, 7);
        EXPECT_EQ(track.isClassJustRaised, isRaisedInTheGarage) << "kept until a race on it ends";
        for (const auto& racer : track.raceInfoList) {
            // The player's own entry is left out, as it does not get its strength from the class's
            // growth.
            if (!racer->isPlayer) strengths.push_back(racer->upgradeData->maxSpeedModifier);
        }
        return strengths;
    };
    const std::vector<float> raised = opponentsOfTheNextTrack(true);
    ASSERT_FALSE(HasFatalFailure());
    // The same start, as a fresh run finds it.
    TearDown();
    SetUp();
    // The first run left its purchases and its class in the save, so that is cleared as well
    // before the second run.
    SaveSystem::Instance().ResetState();
    const std::vector<float> raisedBefore = opponentsOfTheNextTrack(false);
    ASSERT_EQ(raised.size(), 4u);
    ASSERT_EQ(raisedBefore.size(), 4u);
    // One track's growth at 100CC: 0.18 of bar over 5 blocks, 1.0 block a track shared by four stats.
    const float step = 0.18f / 5 * (1.0f * 0.25f);
    // The opponents are compared pair by pair, which works because the same seed deals them in the
    // same order. The tolerance of 0.00001 is far below the step of 0.009, so a missing or doubled
    // step fails.
    for (std::size_t i = 0; i < raised.size(); ++i) EXPECT_NEAR(raisedBefore[i] - raised[i], step, 1e-5f) << i;
}
