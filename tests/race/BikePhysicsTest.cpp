/*
 * Drives single bikes through the race physics and checks speed, spin, landing, crashing, boosts
 * and lane choice against the tuning values. Each test places bikes on the flat track, on its own
 * piece of ground or far above nothing, then advances the world frame by frame, with Ride setting
 * the throttle or StepFrames leaving it as it was. Landing and crash listeners record what the
 * physics reports at that very moment, which is how the order of events inside one step is
 * checked. Several cases share one world, so they are spread out along x.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/physics/EdgeCollider.hpp"
#include "support/RaceFixture.hpp"

namespace {

using Math::PI;

class BikePhysicsTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        track.Flat(60);
    }

    // Lane 1 ground of any shape, as a piece of track.
    GameObject& Ground(std::vector<Vec2> points) {
        GameObject& piece = world->CreateObject("ground");
        // Layers count from 0 while lanes count from 1, so lane 1 rides on "Lane0".
        piece.SetLayer(PhysicsLayers::NameToLayer("Lane0"));
        piece.AddComponent<EdgeCollider>(std::move(points));
        return piece;
    }
};

TEST_F(BikePhysicsTest, ThrottleAcceleratesOnTheGroundToTopSpeedAndCoastingDamps) {
    BikePhysics& physics = PhysicsOf(BikeAt(0));
    Ride(physics, 60, true);
    // Sixty frames of a sixtieth make one second, so the speed equals the acceleration. The
    // tolerance is one step's gain plus one percent.
    EXPECT_NEAR(physics.GetMoveSpeed(), tuning.acceleration * 1, tuning.acceleration / 60 * 1.01f);
    EXPECT_NEAR(physics.GetVelocity().x, physics.GetMoveSpeed(), 1e-3);
    EXPECT_EQ(physics.GetVelocity().y, 0);
    Ride(physics, 120, true);
    EXPECT_FLOAT_EQ(physics.GetMoveSpeed(), tuning.maxSpeed) << "never past top speed";
    EXPECT_TRUE(physics.IsGrounded());
    EXPECT_NEAR(physics.GetTransform().Position().y, TestTrack::RIDE_HEIGHT, 1e-3);

    // A single step without throttle, so the damping factor is applied exactly once.
    Ride(physics, 1, false);
    EXPECT_FLOAT_EQ(physics.GetMoveSpeed(), tuning.maxSpeed * tuning.linearDamping);
}

TEST_F(BikePhysicsTest, ThrottleInTheAirSpinsOnlyAfterTheFirstTenthOfASecond) {
    // Far beyond the track: nothing below, the bike falls for good.
    BikePhysics& physics = PhysicsOf(BikeAt(-100000, 5000));
    float previous = 0;
    // Until the spin reaches its limit, near half a second in.
    for (int frame = 0; frame < 25; ++frame) {
        // Read before the step, so it is the air time the step starts from. Steps that start
        // between 0.1 and 0.15 s are left unchecked; after that each one must add a sixtieth of
        // the angular acceleration.
        const float timeInAir = physics.GetTimeInAir();
        Ride(physics, 1, true);
        const float spin = physics.GetAngularVelocity();
        if (timeInAir <= 0.1f) {
            EXPECT_LE(spin, 0) << "idle rotation noses down at " << timeInAir << " s";
        } else if (timeInAir > 0.15f) {
            EXPECT_NEAR(spin - previous, tuning.angularAcc / 60, 1e-5) << "spinning at " << timeInAir << " s";
        }
        previous = spin;
    }
    EXPECT_GT(physics.GetAngularVelocity(), 0);
    EXPECT_FALSE(physics.IsGrounded());
}

TEST_F(BikePhysicsTest, IdleBikeInTheAirTurnsTowardsTwentyDegreesNoseDown) {
    BikePhysics& physics = PhysicsOf(BikeAt(-100000, 5000));
    // The resting angle of -20 degrees is about -0.35 rad. The first start, 0.5 rad, lies above it
    // at 29 degrees, and the second, -1.2 rad, lies below it at -69, so both directions of turning
    // are covered.
    physics.SetAngle(0.5f);
    Ride(physics, 300, false);
    EXPECT_NEAR(physics.GetAngle(), -20 * PI / 180, 0.05f);
    physics.SetAngle(-1.2f);
    Ride(physics, 300, false);
    EXPECT_NEAR(physics.GetAngle(), -20 * PI / 180, 0.05f) << "from below it turns up the shorter way";
}

TEST_F(BikePhysicsTest, BikeLeavingARampIsNotCaughtByFlatterGroundAhead) {
    // A table-top far from the flat: up 20 degrees to a plateau 40 units high.
    const float x0 = 50000;
    // The run of the ramp follows from its rise: 40 / tan(20 degrees) is about 110, so the lip is
    // near x = 50110.
    const float lipX = x0 + 40 / std::tan(20 * PI / 180);
    Ground({{x0 - 1000, 0}, {x0, 0}, {lipX, 40}, {lipX + 3000, 40}});
    GameObject& bike = BikeAt(x0 - 600);
    BikePhysics& physics = PhysicsOf(bike);
    physics.SetMoveSpeed(1000);
    int landings = 0;
    // Counts touchdowns over the whole ride. The start on level ground must not count, so the one
    // landing expected is the one after the jump.
    physics.onLanding.Add([&](float, float, float) { ++landings; });
    float highest = 0;
    for (int frame = 0; frame < 150; ++frame) {
        Ride(physics, 1, true);
        highest = std::max(highest, bike.GetTransform().Position().y);
    }
    // A peak higher above the plateau than the probe reaches means that the bike really lost the
    // ground on its way.
    EXPECT_GT(highest - 40, BikePhysics::PROBE_LENGTH) << "it flies off the lip instead of sticking to the plateau";
    EXPECT_EQ(landings, 1);
    EXPECT_TRUE(physics.IsGrounded());
    EXPECT_NEAR(bike.GetTransform().Position().y, 40 + TestTrack::RIDE_HEIGHT, 1);
}

TEST_F(BikePhysicsTest, TouchdownRaisesOneLandingBeforeTheSpeedLossAndTheFallBecomesSpeed) {
    struct Case {
        const char* name;
        float slopeDegrees;
    };
    for (const Case c : {Case{"flat", 0}, Case{"downhill", -20}, Case{"uphill", 20}}) {
        SCOPED_TRACE(c.name);
        // Gives each slope its own stretch: x is 20000 for flat, -40000 for downhill and 80000 for
        // uphill.
        const float x = 20000 + 3000 * c.slopeDegrees;
        const float slope = std::tan(c.slopeDegrees * PI / 180);
        // A straight line through (x, 0) with the wanted slope. At 20 degrees it rises from about
        // -364 to 364 over its 2000 units.
        GameObject& ground = Ground({{x - 1000, -1000 * slope}, {x + 1000, 1000 * slope}});
        GameObject& bike = BikeAt(x - 200, 600);
        BikePhysics& physics = PhysicsOf(bike);
        physics.SetMoveSpeed(500);
        struct Landing {
            float terrainAngle, deltaAngle, gravity, speedSeen, gravitySeen;
        };
        std::vector<Landing> landings;
        // Besides its arguments the listener notes the speed and gravity the bike has during the
        // call. Later checks compare these with the values after the step, which shows what had
        // not yet been applied.
        physics.onLanding.Add([&](float terrainAngle, float deltaAngle, float gravity) {
            landings.push_back({terrainAngle, deltaAngle, gravity, physics.GetMoveSpeed(), physics.GetGravity()});
        });
        while (landings.empty() && physics.GetTimeInAir() < 5) StepFrames(1);
        ASSERT_EQ(landings.size(), 1u);
        const Landing& landing = landings.front();
        EXPECT_NEAR(landing.terrainAngle, c.slopeDegrees * PI / 180, 1e-4);
        EXPECT_NEAR(landing.deltaAngle, c.slopeDegrees * PI / 180, 1e-4) << "from level to the slope";
        EXPECT_LT(landing.gravity, 0);
        EXPECT_EQ(landing.gravitySeen, landing.gravity) << "raised before the fall is turned into speed";
        EXPECT_EQ(landing.speedSeen, 500) << "raised before the speed loss";
        // The curve takes the error as a fraction of a right angle, so 20 degrees is looked up at
        // about 0.22. The sign is dropped because uphill and downhill errors cost the same.
        const float penalty = tuning.pctPenaltyPerWrongDegree.Evaluate(std::fabs(c.slopeDegrees) / 90);
        // The fall speed is negative. Downhill the sine is negative too, so the product adds
        // speed; uphill it takes speed away, and on the flat it is zero. The clamp limits the gain
        // and the loss alike.
        const float conversion = std::clamp(landing.gravity * std::sin(landing.terrainAngle),
                                            -tuning.maxGravityConversion, tuning.maxGravityConversion);
        EXPECT_NEAR(physics.GetMoveSpeed(), 500 * (1 - penalty) + conversion, 1e-2);
        EXPECT_EQ(physics.GetGravity(), 0);
        StepFrames(30);
        EXPECT_EQ(landings.size(), 1u) << "a bike that stays on the ground raises nothing";
        world->Destroy(bike);
        world->Destroy(ground);
        StepFrames(1);
    }
}

TEST_F(BikePhysicsTest, LandingPenaltyGrowsWithTheErrorAgainstGroundOrBack) {
    struct Case {
        const char* name;
        float angleDegrees;
        float expectedErrorDegrees;
        float penaltyModifier;
        bool isCrash;
    };
    // The error is measured to the nearer of wheels and back: 150 degrees is 30 short of upside
    // down, so it costs the same as 30 degrees nose up. The last two rows still crash, because
    // their angles lie in the upside-down range.
    const Case cases[] = {
        {"level", 0, 0, 1, false},        {"nose up", 30, 30, 1, false},
        {"nose down", -60, 60, 1, false}, {"doubled by the modifier", 30, 30, 2, false},
        {"half round", 180, 0, 1, true},  {"mostly upside down", 150, 30, 1, true},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a new bike 1500 units further on, so no bike comes down on the spot of
        // an earlier one.
        GameObject& bike = BikeAt(x += 1500, 300);
        BikePhysics& physics = PhysicsOf(bike);
        auto upgrades = std::make_shared<BikeUpgradeData>();
        upgrades->wrongDegreePenaltyModifier = c.penaltyModifier;
        physics.SetBikeData(upgrades);
        physics.SetAngle(c.angleDegrees * PI / 180);
        physics.SetMoveSpeed(1000);
        bool hasLanded = false;
        physics.onLanding.Add([&](float, float, float) { hasLanded = true; });
        while (!hasLanded && physics.GetTimeInAir() < 5) StepFrames(1);
        ASSERT_TRUE(hasLanded);
        const float penalty = tuning.pctPenaltyPerWrongDegree.Evaluate(c.expectedErrorDegrees / 90) * c.penaltyModifier;
        // The penalty is capped at 1, so a large modifier can stop the bike but not push it
        // backwards. On flat ground the fall adds no speed, which leaves the penalty as the only
        // change.
        EXPECT_NEAR(physics.GetMoveSpeed(), 1000 * (1 - std::min(penalty, 1.f)), 0.05f);
        EXPECT_EQ(physics.IsCrashed(), c.isCrash);
    }
}

TEST_F(BikePhysicsTest, ASpunBikeDownFurtherOffThanTheCrashLimitThrowsTheRiderAfterTheBoost) {
    // Changed before any bike is made, so that the bikes below are built with these values.
    tuning.crashLandingDegrees = 45;
    // The angle set stays as set through the fall: no tipping, and the spin dies at once.
    tuning.gravityAngularAcc = 0;
    tuning.angularDamping = 0.5f;
    struct Case {
        float angleDegrees;
        bool hasSpun;
        bool isCrash;
    };
    // Nose up or down alike; an idle bike is left to the upside-down rule.
    const Case cases[] = {{30, true, false}, {-30, true, false}, {60, true, true},
                          {-60, true, true}, {100, true, true},  {60, false, false}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angleDegrees);
        SCOPED_TRACE(c.hasSpun ? "spun" : "idle");
        BikePhysics& physics = PhysicsOf(BikeAt(x += 1500, 400));
        // Past the spin delay with the button held: the rider has spun this jump.
        Ride(physics, 8, c.hasSpun);
        physics.Drive(false);
        // Set after the spin frames, which would otherwise have turned the bike away from the
        // wanted angle.
        physics.SetAngle(c.angleDegrees * PI / 180);
        physics.SetMoveSpeed(1000);
        int crashes = 0;
        int landings = 0;
        // Starts as true, so the check for false passes only if the listener has run and seen a
        // bike not yet crashed.
        bool isCrashedAtLanding = true;
        physics.onCrash.Add([&](bool, int) { ++crashes; });
        // The landing pays its boost first, as the spin checker does; a crash takes it away again.
        physics.onLanding.Add([&](float, float, float) {
            ++landings;
            isCrashedAtLanding = physics.IsCrashed();
            physics.AddBoost(1, 5);
        });
        while (landings == 0 && physics.GetTimeInAir() < 5) StepFrames(1);
        ASSERT_EQ(landings, 1);
        EXPECT_FALSE(isCrashedAtLanding);
        EXPECT_EQ(physics.IsCrashed(), c.isCrash) << "in the touchdown's own step";
        EXPECT_EQ(crashes, c.isCrash ? 1 : 0);
        // The boost is added in every case by the landing listener, so finding none after a crash
        // shows that the crash removed it.
        EXPECT_EQ(physics.GetBoost().IsBoostActive(), !c.isCrash);
    }
}

TEST_F(BikePhysicsTest, GroundedBikeCrashesOnlyNearUpsideDown) {
    struct Case {
        float angleRadians;
        bool crashesAtOnce;
        bool crashesSoon;
    };
    // Crashes lie strictly between 135 and 225 degrees; a negative angle always turns back upright.
    const Case cases[] = {
        {1.0f, false, false}, {-2.0f, false, false}, {-3.0f, false, false}, {2.0f, false, true},
        {2.5f, true, true},   {PI, true, true},      {4.0f, false, true},   {5.0f, false, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angleRadians);
        BikePhysics& physics = PhysicsOf(BikeAt(x += 1500));
        int crashes = 0;
        physics.onCrash.Add([&](bool, int) { ++crashes; });
        physics.SetAngle(c.angleRadians);
        StepFrames(1);
        EXPECT_EQ(physics.IsCrashed(), c.crashesAtOnce);
        StepFrames(60);
        EXPECT_EQ(physics.IsCrashed(), c.crashesSoon);
        // The bike stays crashed for many steps, yet the event may be raised only once.
        EXPECT_EQ(crashes, c.crashesSoon ? 1 : 0);
        if (!c.crashesSoon) {
            // The remainder maps whole turns to zero, so a bike that settled at 2 PI counts as
            // upright just like one at 0.
            EXPECT_NEAR(std::remainder(physics.GetAngle(), 2 * PI), 0, 0.02f) << "settled on its wheels";
        }
    }
}

TEST_F(BikePhysicsTest, CrashedBikeIgnoresThrottleButABoostStillDrivesIt) {
    BikePhysics& physics = PhysicsOf(BikeAt(0));
    physics.SetAngle(PI);
    StepFrames(1);
    ASSERT_TRUE(physics.IsCrashed());
    EXPECT_EQ(physics.GetAngle(), 0) << "a crash resets the angle";
    Ride(physics, 30, true);
    EXPECT_EQ(physics.GetMoveSpeed(), 0);

    physics.AddBoost(1, 0.5f);
    EXPECT_TRUE(sounds.events.empty()) << "no boost sound for a bot, nor for a crashed bike";
    const float kicked = physics.GetMoveSpeed();
    // The kick is a tenth of the boosted top speed: 0.1 * 1.1 is 0.11 of the plain top speed, here
    // gained from a standstill.
    EXPECT_NEAR(kicked, tuning.maxSpeed * 1.1f * 0.1f, 1e-3);
    Ride(physics, 30, true);
    EXPECT_GT(physics.GetMoveSpeed(), kicked) << "the boost accelerates a crashed bike";
    // The boost lasts half a second, which is the 30 frames just ridden. These further frames make
    // sure it has run out before the coasting speed is taken.
    Ride(physics, 30, false);
    EXPECT_FALSE(physics.GetBoost().IsBoostActive());
    const float coasting = physics.GetMoveSpeed();
    Ride(physics, 1, true);
    // Exactly one step of damping and nothing else: any effect of the throttle would leave the
    // speed above this.
    EXPECT_FLOAT_EQ(physics.GetMoveSpeed(), coasting * tuning.linearDamping) << "boost over: the throttle still does nothing";
}

TEST_F(BikePhysicsTest, BoostRaisesTopSpeedAndItsKickIsClampedByTheNextStep) {
    GameObject& bike = BikeAt(0);
    // Marks the bike as the player's, which the boost sound and vibration checked below depend on.
    bike.AddComponent<IsPlayer>();
    BikePhysics& physics = PhysicsOf(bike);
    Ride(physics, 200, true);
    ASSERT_FLOAT_EQ(physics.GetMoveSpeed(), tuning.maxSpeed);
    physics.AddBoost(1, 10);
    EXPECT_FLOAT_EQ(physics.GetBoostedMaxSpeed(), tuning.maxSpeed * 1.1f);
    // The numbers are 1 + 0.11 = 1.11 times top speed right after the kick, against a boosted
    // limit of 1.1. The next step therefore has to cut it back.
    EXPECT_FLOAT_EQ(physics.GetMoveSpeed(), tuning.maxSpeed + tuning.maxSpeed * 1.1f * 0.1f) << "the kick may pass top speed";
    EXPECT_EQ(sounds.events, (std::vector<std::string>{"OnSpeedBoost", "VibrateMedium"}));
    Ride(physics, 1, true);
    EXPECT_FLOAT_EQ(physics.GetMoveSpeed(), physics.GetBoostedMaxSpeed());

    physics.AddBoost(0, 10);
    // The list still holds the first boost, so a size of 1 means that the second call added
    // nothing.
    EXPECT_EQ(physics.GetBoost().BoostList().size(), 1u) << "no turn, no boost";
}

TEST_F(BikePhysicsTest, PlayHintShowsOnlyForABikeThatDoesNotMoveWithinASecond) {
    BikePhysics& idle = PhysicsOf(BikeAt(0));
    BikePhysics& eager = PhysicsOf(BikeAt(3000));
    idle.ReSetNeedCheckMove();
    eager.ReSetNeedCheckMove();
    eager.Drive(true);
    // 58 frames are just under a second and the 3 after them take it to 61, so the two checks lie
    // on either side of the limit without depending on the exact frame.
    StepFrames(58);
    EXPECT_FALSE(idle.GetNeedShowPlayText());
    StepFrames(3);
    EXPECT_TRUE(idle.GetNeedShowPlayText());
    EXPECT_FALSE(eager.GetNeedShowPlayText());
    idle.ReSetNeedCheckMove();
    EXPECT_FALSE(idle.GetNeedShowPlayText());
}

TEST_F(BikePhysicsTest, BikeRidesOnlyItsOwnLanesGround) {
    GameObject& lane3 = MakeBike(*world, 3, 0, tuning);
    GameObject& beyond = MakeBike(*world, 1, 6000, tuning);
    beyond.GetTransform().SetPosition({6000, 200, 0});
    // Only lane 1's ground under this bike of lane 3.
    GameObject& lonely = MakeBike(*world, 3, 30000, tuning);
    Ground({{29000, 0}, {31000, 0}});
    GameObject& deep = MakeBike(*world, 1, 9000, tuning);
    // The bike hovers at ride height over lane 1's own track but at depth 7. The physics picks the
    // ground layer by depth, asks for 'Lane7', finds no such layer and logs it, so the bike finds
    // nothing to stand on.
    deep.GetTransform().SetPosition({9000, TestTrack::RIDE_HEIGHT, 7});
    StepFrames(30);
    EXPECT_TRUE(PhysicsOf(lane3).IsGrounded());
    // Lanes lie 192 units apart in height, so lane 3's ground is two lanes up, at 384.
    EXPECT_NEAR(lane3.GetTransform().Position().y, 2 * 192 + TestTrack::RIDE_HEIGHT, 1e-3);
    EXPECT_TRUE(PhysicsOf(beyond).IsGrounded()) << "landed from 200";
    EXPECT_FALSE(PhysicsOf(lonely).IsGrounded());
    EXPECT_FALSE(PhysicsOf(deep).IsGrounded());
    EXPECT_TRUE(Log::RecentlyLogged("no lane layer 'Lane7'"));
}

TEST_F(BikePhysicsTest, RespawnAndCompleteStopResetTheirParts) {
    BikePhysics& physics = PhysicsOf(BikeAt(0));
    Ride(physics, 30, true);
    physics.SetAngle(PI);
    StepFrames(1);
    ASSERT_TRUE(physics.IsCrashed());
    // Taken after the crash, so the comparison below isolates what Respawn does from what the
    // crash itself did to the speed.
    const float speed = physics.GetMoveSpeed();
    physics.Respawn();
    EXPECT_FALSE(physics.IsCrashed());
    EXPECT_EQ(physics.GetAngle(), 0);
    EXPECT_EQ(physics.GetVelocity(), Vec2{});
    EXPECT_EQ(physics.GetMoveSpeed(), speed) << "respawning keeps the ground speed";
    // Unlike Respawn, this also clears the speed along the ground, together with the spin.
    physics.CompleteStop();
    EXPECT_EQ(physics.GetMoveSpeed(), 0);
    EXPECT_EQ(physics.GetAngularVelocity(), 0);
    // Null is allowed here: the bike then falls back to a record whose top speed modifier is 1, so
    // reading the data stays valid.
    physics.SetBikeData(nullptr);
    EXPECT_EQ(physics.GetBikeData().maxSpeedModifier, 1) << "no record drives at the plain tuning";
}

}  // namespace
