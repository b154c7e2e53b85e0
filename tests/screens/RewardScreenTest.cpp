/*
 * Plays the loot popup over the level select map from the award of a crate to its payout: where
 * the wheel stops, what it shows, which buttons appear and when the prize is banked. A test opens
 * the map, awards a crate whose prize it has chosen, spins, waits for the prize and closes the
 * popup. The wheel picks its stopping angle at the award, before the spin, so the target and the
 * resting place can be compared. Payouts are checked in the state in memory and in the save file,
 * since the two differ on purpose during an extra roll.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/DesktopAdBridge.hpp"
#include "ads/SDK.hpp"
#include "career/LootCrate.hpp"
#include "career/VanitySettings.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "screens/LootWheel.hpp"
#include "screens/RewardScreen.hpp"
#include "support/GameScenesFixture.hpp"

namespace {

constexpr const char* POPUP = "LootCanvas/RewardScreen";
// Ends in a slash so that a child's path can be appended as it is.
constexpr const char* BOX = "LootCanvas/RewardScreen/Box/";

// The catalogue's first bike of a rarity, owned or not as asked.
std::shared_ptr<VanityItemBike> BikeOf(BikeRarity rarity, bool isOwned) {
    // The result is shared, not copied, so a test that puts the bike in a crate can watch its
    // unlocked flag change when the prize is banked.
    for (const auto& bike : VanitySettings::Instance().LoadBikes(false)) {
        if (bike->rarity == rarity && bike->unlocked == isOwned) return bike;
    }
    // Null when no bike fits, so callers check it or fall back on the other kind.
    return nullptr;
}

}  // namespace

class RewardScreenTest : public GameScenesTest {
protected:
    void SetUp() override {
        GameScenesTest::SetUp();
        // The catalogue outlives a world; bikes won by an earlier test are not owned here.
        VanitySettings::ResetForTests();
        SaveSystem::Instance().GetState().TUTORIAL_COMPLETE = true;
    }
    void TearDown() override {
        GameScenesTest::TearDown();
        VanitySettings::ResetForTests();
    }

    void OpenMap(std::string_view channel = DesktopAdBridge::DEFAULT_CHANNEL) {
        // Stored before the scene loads, so the channel is already in place when the map and its
        // ads start.
        SettingsStore::SetString(DesktopAdBridge::CHANNEL_KEY, channel);
        Load("LevelSelect");
        StepSeconds(1.5f);
    }
    // Looked up by path on each call, so the reference is right after a test loads the map again.
    // The map has to be open before this or Wheel is used.
    RewardScreen& Screen() const { return *Object(POPUP).GetComponent<RewardScreen>(); }
    LootWheel& Wheel() const { return *Screen().lootWheel; }
    // A child counts as shown only if its parents are active too, so everything in the box is
    // hidden once the popup closes.
    bool IsShown(const std::string& child) const { return Object(BOX + child).ActiveInHierarchy(); }
    // The wheel's clockwise turn as it stands, 0..360.
    float Turn() const {
        const float angle = Wheel().spinPivot->GetTransform().localRotationDegrees;
        // The inner fmod drops whole turns but keeps the sign, and the added 360 lifts a negative
        // rest into range. A rotation of -800 gives 800, then 80, 440 and 80 again; a rotation of
        // 90 gives -90, then 270.
        return std::fmod(std::fmod(-angle, 360.f) + 360.f, 360.f);
    }

    std::shared_ptr<LootCrate> Award(bool daily, std::shared_ptr<VanityItemBike> bike, int coins) {
        auto crate = std::make_shared<LootCrate>(daily);
        // Both parts of the prize are set here, so the test decides what is won. A null bike makes
        // it a coin prize, and a bike already owned pays the coins instead.
        crate->bikeLoot = std::move(bike);
        crate->coins = coins;
        Screen().AwardLootCrate(crate);
        StepFrames(1);
        // The screen holds this same crate, so after an extra roll the caller reads the new prize
        // and CanReroll from it.
        return crate;
    }
    // The state as the file holds it, without touching the one in memory.
    static SaveState OnDisk() {
        std::ifstream file(SaveSystem::GetDataPath(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        std::string error;
        std::vector<std::string> problems;
        // Text that does not parse gives a default state rather than a failure here, so a broken
        // save shows up as a mismatch in the caller's checks.
        return SaveState::FromJson(text, error, problems).value_or(SaveState{});
    }
    void SpinToThePrize() {
        Screen().Spin();
        // The 3 seconds beyond the spin leave time for a bike's silhouette and reveal, which come
        // before the prize counts as shown. A failed ASSERT leaves only this helper, so callers
        // wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(StepUntil([&] { return Screen().IsPrizeShown(); }, LootWheel::SPIN_SECONDS + 3)) << "the wheel stops";
    }
};

TEST_F(RewardScreenTest, TheWheelStopsOnTheWedgeOfThePrize) {
    struct Case {
        const char* name;
        bool daily;
        BikeRarity rarity;
        bool isBike;
        // The wedges such a prize may stop on. The six rounds together must hit each of them and
        // no other.
        std::set<int> wedges;
    };
    const Case cases[] = {
        {"daily common bike", true, BikeRarity::COMMON, true, {7}},
        {"daily rare bike", true, BikeRarity::RARE, true, {5}},
        {"daily epic bike", true, BikeRarity::EPIC, true, {1}},
        {"daily legendary bike", true, BikeRarity::LEGENDARY, true, {3}},
        {"race crate bike", false, BikeRarity::RARE, true, {1, 5}},
    };
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    for (const Case& c : cases) {
        std::set<int> landed;
        for (int seed = 1; seed <= 6; ++seed) {
            // Seeded before the award, because that is when the wedge is chosen; fixed seeds also
            // make the six rounds repeatable.
            Random::InitState(seed);
            // Owned or not: each round banks its bike.
            auto bike = BikeOf(c.rarity, false);
            if (!bike) bike = BikeOf(c.rarity, true);
            ASSERT_NE(bike, nullptr) << c.name << ": the catalogue has such a bike";
            Award(c.daily, bike, 0);
            // Result is the clockwise turn the wheel is heading for, on the same scale as Turn, so
            // WedgeUnderPointer can read both.
            const int wedge = Wheel().WedgeUnderPointer(static_cast<float>(Wheel().Result()));
            ASSERT_TRUE(c.wedges.count(wedge)) << c.name << ": chose wedge " << wedge;
            const int start = Wheel().wedgeDisplay[static_cast<size_t>(wedge)].minTarget;
            EXPECT_GE(Wheel().Result(), start) << c.name;
            // The end is exclusive, since that degree already belongs to the next wedge.
            EXPECT_LT(Wheel().Result(), start + LootWheel::wedgeDegrees) << c.name;
            ASSERT_NO_FATAL_FAILURE(SpinToThePrize());
            // Measured from the pivot itself, so a spin that ends away from its chosen target is
            // caught even when the choice was right.
            EXPECT_EQ(Wheel().WedgeUnderPointer(Turn()), wedge) << c.name << ": where the wheel stopped";
            landed.insert(wedge);
            Screen().Close();
            // Closing takes a moment, and the next round's award should find the popup gone.
            StepSeconds(1);
        }
        // Equality also catches a choice that is allowed but never varies, such as a race crate
        // that stops on wedge 1 each time and never on 5.
        EXPECT_EQ(landed, c.wedges) << c.name << ": every wedge of the prize's kind is used";
    }
}

TEST_F(RewardScreenTest, ACoinPrizeStopsOnTheWedgeShowingItsAmount) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    for (const bool daily : {false, true}) {
        // Built only for its list of amounts; the crates awarded below are new ones.
        const LootCrate table(daily);
        for (const int amount : table.availableCoins) {
            Award(daily, nullptr, amount);
            const int wedge = Wheel().WedgeUnderPointer(static_cast<float>(Wheel().Result()));
            // Stops the test before a negative index is cast to size_t and reads far outside the
            // wedges.
            ASSERT_GE(wedge, 0);
            EXPECT_EQ(Wheel().wedgeDisplay[static_cast<size_t>(wedge)].txt->text, std::to_string(amount))
                << (daily ? "daily" : "race") << " crate of " << amount;
            ASSERT_NO_FATAL_FAILURE(SpinToThePrize());
            EXPECT_EQ(Wheel().coinResult->text, "+" + std::to_string(amount));
            EXPECT_TRUE(IsShown("LootWheel/CoinContainer"));
            // The prize takes the place of the wheel, so the two must not be visible together.
            EXPECT_FALSE(IsShown("LootWheel/WheelGraphics"));
            Screen().Close();
            StepSeconds(1);
        }
    }
}

TEST_F(RewardScreenTest, TheDailyWheelShowsBikesWhereTheRaceWheelShowsCoins) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    for (const bool daily : {false, true}) {
        // The prize only serves to open the popup: the wedges are dressed at the award, so no spin
        // is needed.
        Award(daily, nullptr, LootCrate(daily).availableCoins.front());
        for (const int index : LootWheel::SWAPPING_WEDGES) {
            const Wedge& wedge = Wheel().wedgeDisplay[static_cast<size_t>(index)];
            EXPECT_EQ(wedge.isCoin, !daily) << "wedge " << index;
            EXPECT_EQ(wedge.txt->Object().ActiveSelf(), !daily) << "wedge " << index;
            EXPECT_EQ(wedge.wheelsPrize->Object().ActiveSelf(), daily) << "wedge " << index;
        }
        EXPECT_EQ(Wheel().wheelBg->sprite.texture, (daily ? Wheel().dailyBg : Wheel().defaultBg).texture);
        // A daily bike wedge shows its rarity; the race wheel's bikes are a mystery.
        const Sprite& legendaryWedge = Wheel().wedgeDisplay[3].wheelsPrize->sprite;
        // Sprites are indexed by rarity, not by wedge: the rare bike sits on wedge 5 with daily
        // sprite 1, the legendary one on wedge 3 with sprite 3.
        const Sprite& rareWedge = Wheel().wedgeDisplay[5].wheelsPrize->sprite;
        EXPECT_EQ(rareWedge.texture, (daily ? Wheel().dailyBikeWedgeSprites[1] : Wheel().bikeWedgeSprite).texture);
        // Race crates put their bikes on wedges 1 and 5, so wedge 3 has a bike picture to check on
        // the daily wheel only.
        if (daily) {
            EXPECT_EQ(legendaryWedge.texture, Wheel().dailyBikeWedgeSprites[3].texture);
        }
        Screen().Close();
        StepSeconds(1);
    }
}

TEST_F(RewardScreenTest, AnOwnedBikeShowsItsSilhouetteThenTheStampThenItsCoins) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    auto owned = BikeOf(BikeRarity::COMMON, true);
    ASSERT_NE(owned, nullptr) << "the first bike is owned from the start";
    const int before = SaveSystem::Instance().GetState().PLAYER_COINS;
    Award(false, owned, 123);
    Screen().Spin();
    // Waits for the bike to appear rather than for the prize, because IsPrizeShown turns true only
    // after the stages checked below.
    ASSERT_TRUE(StepUntil([&] { return IsShown("LootWheel/BikeContainer"); }, LootWheel::SPIN_SECONDS + 1));
    const Image& bike = *Wheel().bikeRenderer;
    EXPECT_EQ(bike.color, (Color{0, 0, 0, 1})) << "a silhouette first";
    EXPECT_FALSE(IsShown("LootWheel/BikeContainer/RarityFlag"));
    EXPECT_EQ(Wheel().bikeNameText->text, "") << "no name on the silhouette";
    // The extra tenth steps past the moment of the change, so the check does not hang on a single
    // frame.
    StepSeconds(LootWheel::SILHOUETTE_SECONDS + 0.1f);
    EXPECT_EQ(bike.color, (Color{1, 1, 1, 0})) << "then the bike as drawn";
    EXPECT_TRUE(IsShown("LootWheel/BikeContainer/RarityFlag"));
    EXPECT_TRUE(IsShown("LootWheel/BikeContainer/Name"));
    EXPECT_EQ(Wheel().bikeNameText->text, "Dustrunner") << "with its name";
    EXPECT_TRUE(IsShown("LootWheel/BikeContainer/OwnedStamp"));
    // For an owned bike the coins are the real prize, so the screen is not finished until they
    // have replaced the stamp.
    EXPECT_FALSE(Screen().IsPrizeShown());
    StepSeconds(LootWheel::OWNED_COINS_DELAY_SECONDS);
    EXPECT_TRUE(Screen().IsPrizeShown());
    EXPECT_TRUE(IsShown("LootWheel/CoinContainer"));
    EXPECT_EQ(Wheel().coinResult->text, "+123");
    Screen().Close();
    StepSeconds(1);
    // The bike stays owned and the duplicate is worth its 123 coins, paid once by the time the
    // popup has closed.
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, before + 123);
    EXPECT_TRUE(owned->unlocked);
}

// The prize is the player's the moment the wheel stops on it: a game closed (or killed) while the
// prize shows keeps it, and OK banks nothing more.
TEST_F(RewardScreenTest, APrizeIsBankedTheMomentTheWheelSettles) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    auto bike = BikeOf(BikeRarity::EPIC, false);
    ASSERT_NE(bike, nullptr);
    Award(true, bike, 0);
    Screen().Spin();
    // Stops at the end of the turning, earlier than IsPrizeShown, to catch a payout that waits for
    // the reveal.
    ASSERT_TRUE(StepUntil([&] { return !Wheel().IsSpinning(); }, LootWheel::SPIN_SECONDS + 1));
    EXPECT_TRUE(bike->unlocked) << "banked as the wheel stops, before the silhouette turns";
    EXPECT_TRUE(OnDisk().BIKES_UNLOCKED.count(bike->name)) << "written to disk at once";
    ASSERT_TRUE(StepUntil([&] { return Screen().IsPrizeShown(); }, 3));
    // The bike is already unlocked by now, so the stamp has to go by whether it was owned before
    // this prize was banked.
    EXPECT_FALSE(IsShown("LootWheel/BikeContainer/OwnedStamp")) << "still shown as the new bike it was";

    const int coins = LootCrate(false).availableCoins.front();
    // Read after the bike's round, so the sums below count the second crate alone. That crate is
    // awarded while the first prize is still on screen.
    const int before = SaveSystem::Instance().GetState().PLAYER_COINS;
    Award(false, nullptr, coins);
    ASSERT_NO_FATAL_FAILURE(SpinToThePrize());
    // Checked before OK is pressed: the spin alone must have written the coins.
    EXPECT_EQ(OnDisk().PLAYER_COINS, before + coins) << "a game closed at \"+" << coins << "\" keeps it";
    Click(Object(std::string(BOX) + "Ok"));
    StepSeconds(1);
    EXPECT_EQ(OnDisk().PLAYER_COINS, before + coins) << "OK pays nothing twice";
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, before + coins);
}

// The extra roll swaps the prize banked for the new one: the file holds the first until the second
// is banked, so a game closed during the second spin keeps one prize, and nothing is paid twice.
TEST_F(RewardScreenTest, AnExtraRollSwapsTheBankedPrizeForTheNewOne) {
    // On the test channel the click on the extra loot button re-rolls straight away, with no video
    // for the test to sit through.
    ASSERT_NO_FATAL_FAILURE(OpenMap(SDK::TEST_CHANNEL));
    const int before = SaveSystem::Instance().GetState().PLAYER_COINS;
    auto bike = BikeOf(BikeRarity::RARE, false);
    ASSERT_NE(bike, nullptr);
    // The bike comes with 0 coins, so any coins found at the end can only be the second prize's.
    const auto crate = Award(false, bike, 0);
    ASSERT_NO_FATAL_FAILURE(SpinToThePrize());
    ASSERT_TRUE(bike->unlocked);
    StepSeconds(RewardScreen::DELAYED_BUTTON_SECONDS + 0.1f);
    Click(Object(std::string(BOX) + "ExtraLoot"));
    ASSERT_FALSE(crate->CanReroll());
    EXPECT_FALSE(bike->unlocked) << "the first prize is taken back for the new roll";
    // Memory and file differ here on purpose. Writing the withdrawal at once would leave a player
    // who quits during the second spin with no prize at all.
    EXPECT_TRUE(OnDisk().BIKES_UNLOCKED.count(bike->name)) << "the file still holds the first prize";

    // The second roll is not fixed by the test and may bring the same bike again, so the expected
    // result is taken from the crate before the spin.
    const bool isSameBike = crate->bikeLoot == bike;
    const int secondCoins = crate->coins;
    // The back key starts the waiting spin, just as the button does.
    PressKey(Key::Escape);
    ASSERT_TRUE(StepUntil([&] { return Screen().IsPrizeShown(); }, LootWheel::SPIN_SECONDS + 3));
    Click(Object(std::string(BOX) + "Ok"));
    StepSeconds(1);
    const SaveState state = OnDisk();
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, before + secondCoins);
    EXPECT_EQ(state.PLAYER_COINS, before + secondCoins) << "only the second prize's coins";
    EXPECT_EQ(state.BIKES_UNLOCKED.count(bike->name) > 0, isSameBike) << "the first bike went back";
}

TEST_F(RewardScreenTest, TheBackKeySpinsIsSwallowedWhileTheWheelTurnsThenClosesAndBanksOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    const int before = SaveSystem::Instance().GetState().PLAYER_COINS;
    const auto crate = Award(false, nullptr, LootCrate(false).availableCoins.front());
    // One key has three meanings in this test, by the state of the screen: it spins a waiting
    // crate, does nothing while the wheel turns, and closes the popup once the prize shows.
    PressKey(Key::Escape);
    EXPECT_TRUE(Wheel().IsSpinning()) << "the back key spins a waiting crate";
    StepSeconds(1);
    PressKey(Key::Escape);
    EXPECT_TRUE(Wheel().IsSpinning());
    EXPECT_TRUE(Object(POPUP).ActiveSelf()) << "swallowed while the wheel turns";
    // No slack is added to the limit, as a second of the spin has already passed and a coin prize
    // has no silhouette to wait for.
    ASSERT_TRUE(StepUntil([&] { return Screen().IsPrizeShown(); }, LootWheel::SPIN_SECONDS));
    PressKey(Key::Escape);
    StepSeconds(1);
    EXPECT_FALSE(Object(POPUP).ActiveSelf()) << "closed like OK";
    // Pressed once more with the popup gone: the key must not reach the closed screen and pay
    // again.
    PressKey(Key::Escape);
    StepSeconds(1);
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, before + crate->coins) << "banked once";
    // Replaces the state in memory with the file's, so the check after it proves that the coins
    // were written.
    SaveSystem::Instance().LoadStateFromDisk();
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, before + crate->coins) << "on disk";
}

TEST_F(RewardScreenTest, AWatchedVideoGivesOneExtraRoll) {
    ASSERT_NO_FATAL_FAILURE(OpenMap(SDK::TEST_CHANNEL));
    const auto crate = Award(false, nullptr, LootCrate(false).availableCoins.front());
    ASSERT_NO_FATAL_FAILURE(SpinToThePrize());
    EXPECT_TRUE(IsShown("ExtraLoot"));
    EXPECT_FALSE(IsShown("Ok")) << "OK comes a second after the extra-loot offer";
    StepSeconds(RewardScreen::DELAYED_BUTTON_SECONDS + 0.1f);
    EXPECT_TRUE(IsShown("Ok"));

    Click(Object(std::string(BOX) + "ExtraLoot"));
    // The crate's one extra roll is used up at the click, not at the second spin, and this is what
    // keeps the offer away after that spin.
    EXPECT_FALSE(crate->CanReroll()) << "re-rolled";
    EXPECT_TRUE(IsShown("Spin")) << "waiting for the next spin";
    EXPECT_FALSE(IsShown("Ok"));
    EXPECT_FALSE(IsShown("ExtraLoot"));
    PressKey(Key::Escape);
    ASSERT_TRUE(StepUntil([&] { return Screen().IsPrizeShown(); }, LootWheel::SPIN_SECONDS + 3));
    EXPECT_FALSE(IsShown("ExtraLoot")) << "one extra roll only";
    EXPECT_TRUE(IsShown("Ok")) << "at once without the offer";
}

TEST_F(RewardScreenTest, AVideoNotWatchedKeepsWhatThePlayerHad) {
    for (const char* availability : {"unavailable", "fail", "available"}) {
        // Set before the map opens, so each round runs from the start with its own kind of missing
        // video.
        SettingsStore::SetString(DesktopAdBridge::AVAILABILITY_KEY, availability);
        ASSERT_NO_FATAL_FAILURE(OpenMap());
        const auto crate = Award(false, nullptr, LootCrate(false).availableCoins.front());
        // Copied now, because a roll given by mistake would overwrite the amount in the crate.
        const int prize = crate->coins;
        ASSERT_NO_FATAL_FAILURE(SpinToThePrize());
        StepSeconds(1.2f);
        // Cleared right before the click, so a notice found afterwards must come from this click
        // and not from an earlier round.
        Log::ClearRecent();
        Click(Object(std::string(BOX) + "ExtraLoot"));
        if (std::string(availability) == "unavailable") {
            // The notice's two lines on screen are one line of the log.
            std::string line = Translations::Get("AD_NOT_AVAILABLE");
            std::replace(line.begin(), line.end(), '\n', ' ');
            EXPECT_TRUE(Log::RecentlyLogged("Notice: " + line)) << line;
        }
        StepSeconds(1);
        // The desktop card is closed early; the other two never play to the end.
        if (std::string(availability) == "available") Click(Object("SDK/AdCanvas/VideoCard/Card/Close"));
        // Waits out a whole video's length, so a reward that arrives late would still be noticed
        // by the checks below.
        StepSeconds(DesktopAdBridge::VIDEO_SECONDS);
        EXPECT_TRUE(crate->CanReroll()) << availability;
        EXPECT_EQ(crate->coins, prize) << availability;
        EXPECT_TRUE(IsShown("ExtraLoot")) << availability << ": the offer stays";
        EXPECT_TRUE(IsShown("Ok")) << availability;
    }
}

TEST_F(RewardScreenTest, APrizeThatCannotBeSavedIsSaidSoAndKeptForTheRun) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    const int before = SaveSystem::Instance().GetState().PLAYER_COINS;
    const auto crate = Award(false, nullptr, LootCrate(false).availableCoins.front());
    // The save file turned into a folder: nothing can be written any more.
    const std::filesystem::path saveFile = SaveSystem::GetDataPath();
    // The file has to go first, since a folder cannot be created under a name that a file holds.
    // With the folder in its place, opening the path for writing fails.
    std::filesystem::remove(saveFile);
    std::filesystem::create_directories(saveFile);
    // Banking happens as the wheel stops, so the failed write falls in this spin, before Close is
    // called.
    ASSERT_NO_FATAL_FAILURE(SpinToThePrize());
    Screen().Close();
    StepFrames(2);
    EXPECT_TRUE(Object("SDK/TipsCanvas/Tips").ActiveSelf());
    EXPECT_EQ(Object("SDK/TipsCanvas/Tips/Text").GetComponent<Text>()->text, Translations::Get("PRIZE_NOT_SAVED"));
    EXPECT_TRUE(Object(POPUP).ActiveSelf()) << "the screen waits while the notice is read";
    // The popup closes by itself once the notice has had its time, without a second Close.
    EXPECT_TRUE(StepUntil([&] { return !Object(POPUP).ActiveSelf(); }, 3));
    // Only the state in memory can be checked, as there is no save file left to read.
    EXPECT_EQ(SaveSystem::Instance().GetState().PLAYER_COINS, before + crate->coins) << "kept in memory";
}
