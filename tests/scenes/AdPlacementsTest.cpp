#include <gtest/gtest.h>

#include <string>

#include "ads/DesktopAdBridge.hpp"
#include "ads/RemoteConfig.hpp"
#include "ads/SDK.hpp"
#include "screens/LevelSelectController.hpp"
#include "screens/ScreenTransitioner.hpp"
#include "support/GameScenesFixture.hpp"
#include "track/EnvironmentDecider.hpp"

// Where the game asks for its other ads, through the scenes as they are built: an interstitial on
// entering the garage, a banner and a native ad with the crash popup. The desktop shows each as a
// card of its own; the test channel shows its test panels; with no videos there are no ads at all.
class AdPlacementsTest : public GameScenesTest {
protected:
    void SetUp() override {
        GameScenesTest::SetUp();
        EnvironmentDecider::ResetEnvSequence();
        SettingsStore::SetInt(LevelSelectController::REVIEWED_KEY, 1);
        SaveSystem::Instance().GetState().TUTORIAL_COMPLETE = true;
    }
    void TearDown() override {
        GameScenesTest::TearDown();
        EnvironmentDecider::ResetEnvSequence();
    }
    void UseAds(const char* channel, const char* availability) {
        SettingsStore::SetString(DesktopAdBridge::CHANNEL_KEY, channel);
        SettingsStore::SetString(DesktopAdBridge::AVAILABILITY_KEY, availability);
    }
    [[nodiscard]] bool IsShown(std::string_view path) const { return Object(path).ActiveInHierarchy(); }
};

TEST_F(AdPlacementsTest, TheGarageShowsAnInterstitialThatEscapeOrEnterCloses) {
    const std::string card = "SDK/AdCanvas/InterstitialCard";
    const std::string testPanel = "SDK/AdCanvas/TestInterstitial";
    const struct {
        const char* channel;
        const char* availability;
        bool isCardShown;
        bool isTestPanelShown;
    } cases[] = {
        {"1001", "available", true, false},
        {"1001", "unavailable", false, false},
        {"1001", "fail", false, false},
        {"1000", "available", false, true},
    };
    // Every entry may bring one here; how often one comes is the next test's.
    ASSERT_TRUE(RemoteConfig::Instance().SetOverride("InterstitialGapSeconds=0"));
    for (const auto& c : cases) {
        for (const Key close : {Key::Escape, Key::Enter}) {
            SCOPED_TRACE(std::string(c.channel) + " " + c.availability + (close == Key::Escape ? " Escape" : " Enter"));
            UseAds(c.channel, c.availability);
            Load("LevelSelect");
            StepFrames(2);
            Click(Object("LevelSelectCanvas/GarageButton"));
            StepSeconds(SDK::INTERSTITIAL_DELAY_SECONDS + 0.5f);
            ASSERT_TRUE(Find<ScreenTransitioner>()->IsShowingBikeSelect());
            EXPECT_EQ(IsShown(card), c.isCardShown);
            EXPECT_EQ(IsShown(testPanel), c.isTestPanelShown);
            if (!c.isCardShown) continue;
            StepSeconds(1);
            PressKey(close);
            StepFrames(2);
            EXPECT_FALSE(IsShown(card)) << "closed";
            EXPECT_TRUE(Find<ScreenTransitioner>()->IsShowingBikeSelect()) << "and the garage is still there";
            PressKey(Key::Escape);
            StepSeconds(1.2f);
            EXPECT_FALSE(Find<ScreenTransitioner>()->IsShowingBikeSelect()) << "the next Escape leaves the garage";
        }
    }
}

// A player who goes in and out of the garage is not shown an ad each time: none in a run's first
// three minutes, then one, then none until three minutes after it closed; a video sat through
// counts as such an ad too.
TEST_F(AdPlacementsTest, TheGaragesInterstitialWaitsThreeMinutesFromTheStartAndFromTheLastFullWindowAd) {
    const std::string card = "SDK/AdCanvas/InterstitialCard";
    UseAds("1001", "available");
    Load("LevelSelect");
    StepFrames(2);
    // In and out of the garage; whether the ad came (closed with Escape if it did).
    const auto visitTheGarage = [&] {
        Click(Object("LevelSelectCanvas/GarageButton"));
        StepSeconds(SDK::INTERSTITIAL_DELAY_SECONDS + 0.5f);
        const bool isShown = IsShown(card);
        if (isShown) PressKey(Key::Escape);
        StepFrames(2);
        PressKey(Key::Escape);
        StepSeconds(1.2f);
        EXPECT_FALSE(Find<ScreenTransitioner>()->IsShowingBikeSelect());
        return isShown;
    };
    // Long frames: minutes on the map in few steps.
    const auto wait = [&](float seconds) { StepSeconds(seconds, 0.25f); };
    EXPECT_FALSE(visitTheGarage()) << "not as the run starts";
    wait(170);
    EXPECT_FALSE(visitTheGarage()) << "nor in its first three minutes";
    wait(10);
    EXPECT_TRUE(visitTheGarage()) << "three minutes in";
    EXPECT_FALSE(visitTheGarage()) << "not again at once";
    wait(175);
    EXPECT_FALSE(visitTheGarage()) << "nor before three minutes have passed since it closed";
    wait(5);
    // A rewarded video on the map, watched to the end on the service's card.
    bool isPaid = false;
    ASSERT_TRUE(SDK::RewardedVideo([&] { isPaid = true; }));
    ASSERT_TRUE(StepUntil([&] { return isPaid; }, DesktopAdBridge::VIDEO_SECONDS + 1));
    EXPECT_FALSE(visitTheGarage()) << "a video just watched counts as the last ad";
    wait(180);
    EXPECT_TRUE(visitTheGarage()) << "three minutes after it";
}

TEST_F(AdPlacementsTest, TheCrashPopupBringsTheBannerAndOnNativeChannelsTheNativeAd) {
    const struct {
        const char* channel;
        const char* availability;
        bool isBannerShown;
        bool isNativeShown;
    } cases[] = {
        {"1001", "available", true, false},
        {"1005", "available", true, true},
        {"1007", "unavailable", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + " " + c.availability);
        UseAds(c.channel, c.availability);
        Load("Game");
        StepFrames(2);
        GameObject& popup = Object("RaceCanvas/CrashPopup");
        EXPECT_FALSE(IsShown("SDK/AdCanvas/BannerStrip"));
        popup.SetActive(true);
        StepFrames(1);
        EXPECT_EQ(IsShown("SDK/AdCanvas/BannerStrip"), c.isBannerShown);
        EXPECT_EQ(IsShown("SDK/AdCanvas/NativeCard"), c.isNativeShown);
        popup.SetActive(false);
        StepFrames(1);
        EXPECT_FALSE(IsShown("SDK/AdCanvas/BannerStrip")) << "they go with the popup";
        EXPECT_FALSE(IsShown("SDK/AdCanvas/NativeCard"));
    }
}
