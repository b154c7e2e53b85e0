/*
 * Checks how the race HUD reacts to what a bike reports and to where the bikes stand. In the tests
 * on the loaded scene the bike's events are mostly called directly, with no riding involved, and
 * the HUD's objects are read afterwards; the placement tests need only a bare World with bikes put
 * at chosen x positions. The countdown test runs on the scene's own clock. Loading is wrapped in
 * ASSERT_NO_FATAL_FAILURE because a failed ASSERT inside a helper leaves only the helper.
 */
#include "engine/ui/Image.hpp"
#include "hud/Countdown.hpp"
#include "hud/Placement.hpp"
#include "hud/PlacementMarker.hpp"
#include "race/PlayerScore.hpp"
#include "race/SpinChecker.hpp"
#include "support/RaceSceneFixture.hpp"

namespace {

constexpr float CLEAN = 5 * Math::DEG_TO_RAD;
constexpr float ROUGH = 30 * Math::DEG_TO_RAD;

}  // namespace

// Told by the player's bike as it tells the HUD: a counted turn, then touchdowns.
TEST_F(RaceSceneTest, APraiseBannerWaitsForTheNextCleanLanding) {
    ASSERT_NO_FATAL_FAILURE(LoadRace());
    GameObject& player = Bike(0);
    auto& onSpin = player.GetComponent<SpinChecker>()->onSpin;
    auto& onLanding = PhysicsOf(player).onLanding;
    onSpin(1);
    GameObject* banner = ui->ActiveFeedbackText();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->ActiveSelf());
    onSpin(2);
    EXPECT_EQ(ui->ActiveFeedbackText(), banner) << "only one banner waits at a time";
    onLanding(0, ROUGH, 0);
    EXPECT_FALSE(banner->ActiveSelf());
    // Five degrees counts as clean on the negative side; the 30 before left the banner waiting.
    onLanding(0, -CLEAN, 0);
    EXPECT_TRUE(banner->ActiveSelf());
    EXPECT_EQ(ui->ActiveFeedbackText(), nullptr);
}

TEST_F(RaceSceneTest, AfterTheFinishCrashesAndCoinsNoLongerReachTheHud) {
    ASSERT_NO_FATAL_FAILURE(LoadRaceUnderWay());
    const Text& coinText = *ui->coinText;
    Park();
    auto& score = *Bike(0).GetComponent<PlayerScore>();
    score.AddCoin(1, false);
    EXPECT_EQ(coinText.text, std::to_string(SAVED_COINS + 1));
    PlaceAt(Bike(0), GoalX() + 10);
    // The finish is noticed in a frame, so one has to run before the next coin is added.
    StepFrames(1);
    score.AddCoin(5, false);
    EXPECT_EQ(coinText.text, std::to_string(SAVED_COINS + 1));
    PhysicsOf(Bike(0)).onCrash(true, score.GetCoins());
    EXPECT_FALSE(ui->crashPopup->ActiveSelf());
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
    // The bike at 250 and the two level ones at 100 are ahead, which makes 3 + 1 = 4. The player
    // is in the list too but does not count against itself.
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
    // With the track length of 20000 checked above, not the 15500 passed in, 10000 is halfway
    // along a line of 200 units and gives 100. -50 and 30000 lie off the track and are held at 0
    // and 200.
    markers.UpdatePlacement(bikes, bikes[0].Get());
    const float expected[] = {0, 100, 200};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(markers.BikeArrows()[i].second->anchoredPosition.x, expected[i]) << "bike " << i;
    }
    // The player's marker is drawn over the others.
    EXPECT_EQ(markers.markers[0]->SiblingIndex(), 2u);
}

// The scene's countdown shows 3, 2, 1 and "go" and starts the race as "go" comes up; a skipped one
// starts it in the next frame.
TEST_F(RaceSceneTest, WithFourImagesTheRaceStartsAsTheFourthIsShown) {
    struct Case {
        const char* name;
        bool isSkipped;
        float startsAfterSeconds;
    };
    for (const Case& c : {Case{"four images", false, 3}, Case{"skipped", true, 0}}) {
        SCOPED_TRACE(c.name);
        Restart();
        ASSERT_NO_FATAL_FAILURE(LoadRace());
        Countdown& countdown = *ui->countdown;
        ASSERT_EQ(countdown.sprites.size(), 4u);
        countdown.skipCountdown = c.isSkipped;
        // The opening waits half a second before the countdown begins.
        StepSeconds(GameController::OPENING_WAIT_SECONDS);
        // Read after the opening wait, so only the countdown is timed: the first three images take
        // a second each, and the fourth comes up at 3 s.
        const double begunAt = world->time.time;
        ASSERT_TRUE(StepUntil([&] { return controller->IsRaceStarted(); }, 10));
        EXPECT_NEAR(world->time.time - begunAt, c.startsAfterSeconds, 2 * FRAME);
    }
}
