#include "engine/ui/Image.hpp"
#include "hud/Countdown.hpp"
#include "hud/Placement.hpp"
#include "hud/PlacementMarker.hpp"
#include "race/RaceSceneFixture.hpp"

namespace {

const Prefab& BannerPrefab() {
    static const Prefab prefab{"TestPraiseBanner", [](GameObject& root) { root.AddComponent<RectTransform>(); }};
    return prefab;
}

constexpr float CLEAN = 5 * Math::DEG_TO_RAD;
constexpr float ROUGH = 30 * Math::DEG_TO_RAD;

}  // namespace

TEST_F(RaceSceneTest, APraiseBannerWaitsForTheNextCleanLanding) {
    BuildRace();
    ui->feedbackTemplate = &BannerPrefab();
    ui->CountSpins(1);
    GameObject* banner = ui->ActiveFeedbackText();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->ActiveSelf());
    ui->CountSpins(2);
    EXPECT_EQ(ui->ActiveFeedbackText(), banner) << "only one banner waits at a time";
    ui->ShowLandingFeedback(0, ROUGH, 0);
    EXPECT_FALSE(banner->ActiveSelf());
    ui->ShowLandingFeedback(0, -CLEAN, 0);
    EXPECT_TRUE(banner->ActiveSelf());
    EXPECT_EQ(ui->ActiveFeedbackText(), nullptr);
}

TEST_F(RaceSceneTest, AfterTheFinishCrashesAndCoinsNoLongerReachTheHud) {
    BuildRace();
    auto& coinText = world->CreateObject("CoinText").AddComponent<Text>();
    ui->coinText = coinText;
    StepSeconds(3);
    Park();
    auto& score = *Bike(0).GetComponent<PlayerScore>();
    score.AddCoin(1, false);
    EXPECT_EQ(coinText.text, std::to_string(SAVED_COINS + 1));
    PlaceAt(Bike(0), GOAL_X + 10);
    StepFrames(1);
    score.AddCoin(5, false);
    EXPECT_EQ(coinText.text, std::to_string(SAVED_COINS + 1));
    PhysicsOf(Bike(0)).onCrash(true, score.GetCoins());
    EXPECT_FALSE(crashPopup->ActiveSelf());
}

TEST(PlacementTest, BikesLevelWithThePlayerCountAsAhead) {
    World world;
    auto at = [&world](float x) -> GameObject& {
        GameObject& bike = world.CreateObject("Bike");
        bike.GetTransform().SetPosition({x, 0, 0});
        return bike;
    };
    GameObject& player = at(100);
    const std::vector<Ref<GameObject>> bikes{player, at(100), at(100), at(99), at(250)};
    EXPECT_EQ(Placement::PlaceOf(bikes, player), 4);
    EXPECT_EQ(Placement::PlaceLabel(6), "6TH");
    EXPECT_EQ(Placement::PlaceLabel(12), "12TH");
}

TEST(PlacementMarkerTest, MarkersFollowTheirBikesClampedToTheLine) {
    World world;
    GameObject& line = world.CreateObject("Line");
    auto& markers = line.AddComponent<PlacementMarker>();
    std::vector<Ref<GameObject>> bikes;
    for (int i = 0; i < 3; ++i) {
        GameObject& marker = line.CreateChild("Marker");
        marker.AddComponent<RectTransform>();
        marker.AddComponent<Image>();
        markers.markers.emplace_back(marker);
        bikes.emplace_back(world.CreateObject("Bike"));
    }
    markers.SetUpMarkers(bikes, bikes[0].Get(), 15500);
    EXPECT_FLOAT_EQ(markers.trackLength, 20000);
    const float xs[] = {-50, 10000, 30000};
    for (size_t i = 0; i < 3; ++i) bikes[i]->GetTransform().SetPosition({xs[i], 0, 0});
    markers.UpdatePlacement(bikes, bikes[0].Get());
    const float expected[] = {0, 100, 200};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(markers.BikeArrows()[i].second->anchoredPosition.x, expected[i]) << "bike " << i;
    }
    // The player's marker is drawn over the others.
    EXPECT_EQ(markers.markers[0]->SiblingIndex(), 2u);
}

TEST_F(RaceSceneTest, WithFourImagesTheRaceStartsAsTheFourthIsShown) {
    struct Case {
        const char* name;
        bool isSkipped;
        float startsAfterSeconds;
    };
    for (const Case& c : {Case{"four images", false, 3}, Case{"skipped", true, 0}}) {
        SCOPED_TRACE(c.name);
        world.reset();  // one world at a time
        world = std::make_unique<World>();
        LevelController::ResetForTests();
        GameObject& countdownObject = world->CreateObject("Countdown");
        countdownObject.SetActive(false);
        countdownObject.AddComponent<RectTransform>();
        countdownObject.AddComponent<Image>();
        auto& countdown = countdownObject.AddComponent<Countdown>();
        countdown.sprites.resize(4);
        countdown.skipCountdown = c.isSkipped;
        BuildRace();
        ui->countdown = countdown;
        // The opening waits half a second before the countdown begins.
        StepSeconds(GameController::OPENING_WAIT_SECONDS);
        const double begunAt = world->time.time;
        while (!controller->IsRaceStarted() && world->time.time < 10) StepFrames(1);
        EXPECT_NEAR(world->time.time - begunAt, c.startsAfterSeconds, 2 * FRAME);
    }
}
