/*
 * Drives bikes through player input and through bots and checks how they move, spin and land. For
 * a player, a snapshot is published first and the frame that reads it is stepped next; a bot needs
 * no snapshot and decides by itself from the ground and its own settings. Results come back
 * through the physics getters and through landing and spin listeners, which have to be added
 * before the frames are stepped. The two frame rate tests give up the fixture's world and build a
 * new one for each ride.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.hpp"
#include "race/SpinChecker.hpp"
#include "support/RaceFixture.hpp"

namespace {

class BikeControlTest : public RaceTest {
protected:
    // Publishes a snapshot with these touch phases (finger ids 1, 2, ...) and runs one frame.
    void Frame(std::vector<TouchPhase> phases, bool isMousePressed = false, bool isMouseReleased = false) {
        InputState input;
        // Ids follow the position in the list, so they do not track a finger from one call to the
        // next: once the first of two fingers has lifted, the remaining one is published as id 1.
        for (size_t i = 0; i < phases.size(); ++i) input.touches.push_back({static_cast<int64_t>(i + 1), phases[i], {}, {}});
        input.wasMousePressed = isMousePressed;
        input.wasMouseReleased = isMouseReleased;
        Input::Publish(input);
        StepFrames(1);
    }
};

TEST_F(BikeControlTest, ButtonHeldBeforeTheStartDrivesFromTheFirstFrameAfterIt) {
    track.Flat(20);
    GameObject& bike = BikeAt(0);
    PlayerInput& input = AddPlayer(bike);
    // The press begins here, before the start, and the later frames carry only Stationary. No new
    // press arrives after the input is activated, so the held state must have been remembered.
    Frame({TouchPhase::Began});
    Frame({TouchPhase::Stationary});
    StepFrames(30);
    EXPECT_EQ(PhysicsOf(bike).GetMoveSpeed(), 0) << "the throttle waits for the start";
    EXPECT_TRUE(input.IsInputDown());
    EXPECT_GE(sounds.driveFrames, 30) << "the engine sound runs before the start too";
    input.SetActive(true);
    // Two frames, so that the throttle reaches a physics step whichever of input and physics is
    // updated first.
    Frame({TouchPhase::Stationary});
    Frame({TouchPhase::Stationary});
    EXPECT_GT(PhysicsOf(bike).GetMoveSpeed(), 0);
}

TEST_F(BikeControlTest, AnyReleaseLetsGoAndAnyPressHolds) {
    GameObject& bike = BikeAt(0);
    PlayerInput& input = AddPlayer(bike);
    input.SetActive(true);
    struct Step {
        const char* name;
        std::vector<TouchPhase> touches;
        bool isMousePressed, isMouseReleased;
        bool isHeld;
    };
    // The rows run in order on one input, and each starts from the state the row before left. "the
    // other still held" expects false only because "one lifted" let go, and the cancelled touch
    // expects true because "touched again" pressed.
    const Step steps[] = {
        {"two fingers down", {TouchPhase::Began, TouchPhase::Began}, false, false, true},
        {"one lifted", {TouchPhase::Ended, TouchPhase::Stationary}, false, false, false},
        {"the other still held", {TouchPhase::Stationary}, false, false, false},
        {"touched again", {TouchPhase::Stationary, TouchPhase::Began}, false, false, true},
        {"a cancelled touch does not release", {TouchPhase::Canceled, TouchPhase::Moved}, false, false, true},
        {"all lifted", {TouchPhase::Ended}, false, false, false},
        {"mouse down", {}, true, false, true},
        {"mouse up", {}, false, true, false},
    };
    for (const Step& step : steps) {
        Frame(step.touches, step.isMousePressed, step.isMouseReleased);
        EXPECT_EQ(input.IsInputDown(), step.isHeld) << step.name;
    }
}

TEST_F(BikeControlTest, BotFallingOverAGapLeavesTheControlsAlone) {
    GameObject& bike = BikeAt(-100000, 3000);
    AddBot(bike);
    BikePhysics& physics = PhysicsOf(bike);
    StepFrames(2);
    ASSERT_FALSE(physics.IsGrounded());
    // A value that any Drive call would alter, by damping or by acceleration, so finding it
    // unchanged after 20 frames shows that none was made.
    physics.SetAngularVelocity(0.05f);
    StepFrames(20);
    EXPECT_FLOAT_EQ(physics.GetAngularVelocity(), 0.05f) << "no Drive call: neither damped nor pushed";

    // Ground comes into view below: the bot drives again.
    TestTrack below(*world, -101000);
    below.Flat(10);
    StepFrames(2);
    EXPECT_NE(physics.GetAngularVelocity(), 0.05f);
}

TEST_F(BikeControlTest, BotThrottleFollowsItsHandicapAndItsSwitch) {
    track.Flat(40);
    struct Case {
        const char* name;
        int handicap;
        bool isActive;
        bool moves;
    };
    const Case cases[] = {
        {"racing", 0, true, true}, {"switched off", 0, false, false}, {"never above the handicap", 100, true, false}};
    float x = 0;
    for (const Case& c : cases) {
        // Each bike gets its own stretch of track 2000 units on; the earlier ones stay in the
        // world and keep riding.
        GameObject& bike = BikeAt(x += 2000);
        AddBot(bike, c.isActive).handicap = c.handicap;
        StepFrames(60);
        EXPECT_EQ(PhysicsOf(bike).GetMoveSpeed() > 0, c.moves) << c.name;
    }
}

TEST_F(BikeControlTest, BotSpinsOnARampAndLandsCleanlyBeyondAGap) {
    // Replaced before the bike is made, so that the bike and the top speed check at the end use
    // the same values.
    tuning = AuthoredTuning();
    track.Flat(20);
    track.Ramp(BIG_RAMP);
    track.Gap(600);
    track.Flat(30);
    // A fixed seed makes the bot's random choices, and so the jump, repeat from run to run.
    Random::InitState(5);
    GameObject& bike = BikeAt(0);
    AddBot(bike);
    BikePhysics& physics = PhysicsOf(bike);
    int spins = 0;
    // Keeps the count from the latest spin event, not a sum over events.
    bike.GetComponent<SpinChecker>()->onSpin.Add([&](int turns) { spins = turns; });
    std::vector<float> landingErrors;
    physics.onLanding.Add([&](float, float deltaAngle, float) { landingErrors.push_back(deltaAngle * Math::RAD_TO_DEG); });
    StepFrames(60 * 9);
    // Asserted before front() is read. It also rules out a second touchdown within the nine
    // seconds.
    ASSERT_EQ(landingErrors.size(), 1u);
    EXPECT_LT(std::fabs(landingErrors.front()), 20);
    EXPECT_GE(spins, 1) << "a trick on the big jump";
    EXPECT_FALSE(physics.IsCrashed());
    EXPECT_GT(physics.GetMoveSpeed(), tuning.maxSpeed * 0.9f);
}

// A rider's timing: without a let-go error every bot lands the big jump within its plan's window;
// with one the landings spread, early and late, yet a bot never lets go more than that many steps
// off, so the error shown stays within what those steps of spin can add.
TEST_F(BikeControlTest, BotLetGoErrorSpreadsTheLandingsAroundThePlan) {
    tuning = AuthoredTuning();
    track.Flat(20);
    track.Ramp(BIG_RAMP);
    track.Gap(600);
    track.Flat(30);
    constexpr int SEEDS = 12;
    // The most a step of full spin turns the bike, degrees.
    const float stepDegrees = tuning.maxAngularVelocity * Math::RAD_TO_DEG;
    for (const int errorSteps : {0, 4}) {
        SCOPED_TRACE(errorSteps);
        std::vector<float> landingErrors;
        for (int seed = 1; seed <= SEEDS; ++seed) {
            // The bikes of a round start at the same spot and ride together; what sets them apart
            // is the seed, fixed at 1 to 12 so that the spread is the same on each run.
            GameObject& bike = BikeAt(0);
            BotInput& bot = AddBot(bike);
            bot.SeedDraws(seed);
            bot.letGoErrorSteps = errorSteps;
            PhysicsOf(bike).onLanding.Add([&](float, float deltaAngle, float) { landingErrors.push_back(deltaAngle * Math::RAD_TO_DEG); });
        }
        StepFrames(60 * 9);
        ASSERT_EQ(landingErrors.size(), static_cast<size_t>(SEEDS)) << "one landing per bike";
        // The angles are signed, so low and high are the two opposite extremes of the landings.
        // minmax_element would return end iterators for an empty list, which the assertion above
        // excludes.
        const auto [low, high] = std::minmax_element(landingErrors.begin(), landingErrors.end());
        if (errorSteps == 0) {
            // One degree of slack on top of the window.
            EXPECT_LE(std::max(std::fabs(*low), std::fabs(*high)), BotInput::PLAN_WINDOW_DEGREES + 1);
        } else {
            EXPECT_GT(*high - *low, BotInput::PLAN_WINDOW_DEGREES) << "early and late riders land apart";
            // The bound is the plan's window plus four steps at full spin, plus the same degree of
            // slack.
            EXPECT_LE(std::max(std::fabs(*low), std::fabs(*high)), BotInput::PLAN_WINDOW_DEGREES + static_cast<float>(errorSteps) * stepDegrees + 1);
        }
    }
}

TEST_F(BikeControlTest, TheRideDependsOnTheStepCountNotOnTheFrameRate) {
    // Bit for bit what the physics holds at the end of a ride.
    struct Ride {
        float moveSpeed, angle, angularVel, x, y;
        // The defaulted comparison tests the floats for exact equality, with no tolerance, so a
        // single step more or less at some frame rate shows up.
        bool operator==(const Ride&) const = default;
    };
    struct Case {
        const char* name;
        bool isBot;
        float height;
        // Thrown upwards at the start: the bot's decisions while rising.
        float climb;
        // The player's button is held this long, then released.
        float heldSeconds;
    };
    const Case cases[] = {
        {"throttle then coasting on the ground", false, TestTrack::RIDE_HEIGHT, 0, 1},
        {"spin then idling in the air", false, 5000, 0, 0.5f},
        {"a bot on the ground", true, TestTrack::RIDE_HEIGHT, 0, 0},
        {"a bot rising over nothing", true, 5000, 900, 0},
    };
    constexpr float SECONDS = 2;
    // Only one world may run at a time: each ride gets one of its own.
    world.reset();
    for (const Case& c : cases) {
        // Rides one case from start to end at the given frame rate and returns the final state.
        // World, bike and ground are local, so nothing carries over to the next ride.
        auto ride = [&](int framesPerSecond) {
            World race;
            TestTrack ground(race);
            ground.Flat(20);
            GameObject& bike = MakeBike(race, 1, 0, tuning);
            bike.GetTransform().SetPosition({0, c.height, 0});
            BikePhysics& physics = PhysicsOf(bike);
            // What the physics calls gravity is the current vertical speed, positive upwards, not
            // the acceleration; 900 therefore sends the bike up.
            physics.SetGravity(c.climb);
            if (c.isBot) {
                AddBot(bike);
            } else {
                AddPlayer(bike).SetActive(true);
            }
            // Starts the components without a step, so every rate rides the same steps.
            race.Step(0);
            // The cast drops any fraction of a second before multiplying, so SECONDS has to be a
            // whole number. Two seconds are 60, 120 or 288 frames at 30, 60 or 144 fps.
            const int frames = static_cast<int>(SECONDS) * framesPerSecond;
            // Rounded to the nearest frame. Half a second is frame 15, 30 or 72 at 30, 60 or 144
            // fps, which is the same moment of the ride at each rate.
            const int releaseFrame = static_cast<int>(c.heldSeconds * static_cast<float>(framesPerSecond) + 0.5f);
            for (int frame = 0; frame < frames; ++frame) {
                // A new snapshot per frame: the touch appears in the press frame and the release
                // frame only, and in between the input has to remember that it is held.
                InputState input;
                if (!c.isBot && frame == 0) input.touches.push_back({1, TouchPhase::Began, {}, {}});
                if (!c.isBot && frame == releaseFrame) input.touches.push_back({1, TouchPhase::Ended, {}, {}});
                Input::Publish(input);
                race.Step(1.f / static_cast<float>(framesPerSecond));
            }
            const Vec3 position = bike.GetTransform().Position();
            return Ride{physics.GetMoveSpeed(), physics.GetAngle(), physics.GetAngularVelocity(), position.x, position.y};
        };
        const Ride reference = ride(60);
        for (const int framesPerSecond : {30, 144}) {
            const Ride other = ride(framesPerSecond);
            EXPECT_EQ(other, reference) << c.name << " at " << framesPerSecond << " fps: speed " << other.moveSpeed
                                        << " for " << reference.moveSpeed << ", spin " << other.angularVel << " for "
                                        << reference.angularVel << ", x " << other.x << " for " << reference.x;
        }
    }
}

TEST_F(BikeControlTest, TimeToHitGroundAllowsForTheRideHeight) {
    GameObject& bike = BikeAt(-100000, 3000);
    BotInput& bot = AddBot(bike);
    StepFrames(1);
    // Stops the bike from falling on, so the height passed in is measured from a fixed position.
    PhysicsOf(bike).SetEnabled(false);
    // Falling from rest: half g t squared covers the height above the ride height.
    const float g = tuning.gravityAcc;
    // Taking off the ride height of 90 leaves half g times 0.25, and 0.25 is 0.5 squared, hence
    // half a second. The tolerance is slightly more than one frame of 1/60 s.
    EXPECT_NEAR(bot.CalculateTimeToHitGround(90 + 0.5f * g * 0.25f), 0.5f, 0.02f);
    // The answer is NaN, not a negative or zero time. NaN compares false with everything, so a
    // caller has to test for it explicitly.
    EXPECT_TRUE(std::isnan(bot.CalculateTimeToHitGround(-1000))) << "cannot reach ground above it";
}

}  // namespace

TEST_F(BikeControlTest, TurnsAreCountedTheSameAtAnyFrameRate) {
    // One drop with many spin rates: near the rate that just makes a turn, the turn ends in the
    // very step before touchdown, which a frame of two steps must not lose.
    world.reset();
    constexpr float HEIGHT = 1600;
    // Steps of 0.0005 radians are fine enough to hit rates whose turn completes right at
    // touchdown. A spin held at 0.1 a step would need about 63 steps for one turn.
    for (float spinRate = 0.02f; spinRate < 0.2f; spinRate += 0.0005f) {
        auto turns = [&](int framesPerSecond) {
            World race;
            TestTrack ground(race);
            ground.Flat(20);
            GameObject& bike = MakeBike(race, 1, 0, tuning);
            bike.GetTransform().SetPosition({0, HEIGHT, 0});
            BikePhysics& physics = PhysicsOf(bike);
            physics.SetAngularVelocity(spinRate);
            int counted = 0;
            // Stays 0 when no turn is reported, so rides without a turn are compared as well.
            bike.GetComponent<SpinChecker>()->onSpin.Add([&](int spins) { counted = spins; });
            race.Step(0);
            bool isAirborne = false;
            // Stops at the first frame that finds the bike grounded after it has been airborne, or
            // after three seconds. The count is read right then, so the turn must be reported no
            // later than the frame of touchdown.
            for (int frame = 0; frame < 3 * framesPerSecond && !(isAirborne && physics.IsGrounded()); ++frame) {
                race.Step(1.f / static_cast<float>(framesPerSecond));
                isAirborne = isAirborne || !physics.IsGrounded();
            }
            return counted;
        };
        EXPECT_EQ(turns(30), turns(60)) << "spinning " << spinRate << " a step";
    }
}
