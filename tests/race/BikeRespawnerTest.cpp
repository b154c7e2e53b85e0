#include <gtest/gtest.h>

#include "race/BikeRespawner.hpp"
#include "support/RaceFixture.hpp"

namespace {

using Math::PI;

class BikeRespawnerTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        track.Flat(60);
    }

    // A bike on the ground turned upside down crashes in the next physics step.
    GameObject& CrashedBike(float x, bool isPlayer) {
        GameObject& bike = BikeAt(x);
        // The player parts go on before the crash, because the sound and vibration events are
        // recorded in the very frame that crashes the bike.
        if (isPlayer) AddPlayer(bike);
        StepFrames(1);
        PhysicsOf(bike).SetAngle(PI);
        StepFrames(1);
        EXPECT_TRUE(PhysicsOf(bike).IsCrashed());
        return bike;
    }
};

TEST_F(BikeRespawnerTest, BotOnTheGroundIsBackOnItsWheelsTwoSecondsLater) {
    GameObject& bike = CrashedBike(0, false);
    AddBot(bike);
    BikePhysics& physics = PhysicsOf(bike);
    auto& respawner = *bike.GetComponent<BikeRespawner>();
    EXPECT_EQ(respawner.FlashColor(), BikeRespawner::FLASH_ON) << "the blink starts at once";
    EXPECT_TRUE(sounds.events.empty()) << "no crash sound or vibration for a bot";
    // 119 frames and then one more make 120, which is 2.0 s at 60 frames a second, so the two
    // checks pin the respawn to a single frame.
    StepFrames(119);
    EXPECT_TRUE(physics.IsCrashed()) << "still blinking just before 2.0 s";
    StepFrames(1);
    EXPECT_FALSE(physics.IsCrashed()) << "back 2.0 s after the crash";
    EXPECT_EQ(physics.GetAngle(), 0);
    EXPECT_EQ(respawner.FlashColor(), BikeRespawner::FLASH_OFF) << "left with its normal look";
    const float speed = physics.GetMoveSpeed();
    StepFrames(30);
    EXPECT_GT(physics.GetMoveSpeed(), speed) << "the bot drives on";
}

TEST_F(BikeRespawnerTest, BotThrownIntoTheAirRespawnsOnlyOnceItIsDown) {
    GameObject& bike = CrashedBike(0, false);
    BikePhysics& physics = PhysicsOf(bike);
    bike.GetTransform().SetPosition({0, 3500, 0});
    // 150 frames are 2.5 s, longer than the 2 s that bring back a grounded bot, so a bike still
    // crashed here is held by being in the air.
    StepFrames(150);
    ASSERT_FALSE(physics.IsGrounded());
    EXPECT_TRUE(physics.IsCrashed());
    while (!physics.IsGrounded() && physics.GetTimeInAir() < 10) StepFrames(1);
    // A 0.2 s blink lasts 12 frames; the 13th leaves one frame of slack.
    StepFrames(13);
    EXPECT_FALSE(physics.IsCrashed()) << "within one 0.2 s blink of landing";
}

TEST_F(BikeRespawnerTest, PlayerIsNeverRespawnedAndGetsTheCrashSoundAndVibration) {
    GameObject& bike = CrashedBike(0, true);
    EXPECT_EQ(sounds.events, (std::vector<std::string>{"OnCrash", "VibrateHeavy"}));
    StepFrames(60 * 5);
    EXPECT_TRUE(PhysicsOf(bike).IsCrashed());
    EXPECT_EQ(bike.GetComponent<BikeRespawner>()->FlashColor(), BikeRespawner::FLASH_OFF) << "blinking over";
}

TEST_F(BikeRespawnerTest, CrashEventTellsThePlayerAndItsCoins) {
    GameObject& bike = BikeAt(0);
    AddPlayer(bike);
    StepFrames(1);
    std::vector<std::pair<bool, int>> crashes;
    PhysicsOf(bike).onCrash.Add([&](bool shakeCam, int coins) { crashes.emplace_back(shakeCam, coins); });
    PhysicsOf(bike).SetAngle(PI);
    StepFrames(1);
    EXPECT_EQ(crashes, (std::vector<std::pair<bool, int>>{{true, 0}}));
}

}  // namespace

// Counted in physics steps: the bike comes to rest 44 steps and the bot is back 120 steps after its crash at 30 and 144 frames a second,
// and in frames of 8 steps each as a headless replay runs.
TEST_F(BikeRespawnerTest, ABotIsBackAfterTheSameStepsAtAnyFrameRate) {
    for (const float framesPerSecond : {30.f, 144.f, 7.5f}) {
        SCOPED_TRACE(testing::Message() << framesPerSecond << " fps");
        GameObject& bike = CrashedBike(static_cast<float>(framesPerSecond) * 40, false);
        // Still sliding, so the moment it comes to rest shows.
        PhysicsOf(bike).SetMoveSpeed(300);
        int steps = 0;
        int backAfter = -1;
        int stoppedAfter = -1;
        // At the start of each step: the state the steps before it left.
        const ListenerId watch = world->onFixedStep.Add([&] {
            if (stoppedAfter < 0 && PhysicsOf(bike).GetMoveSpeed() == 0) stoppedAfter = steps;
            if (backAfter < 0 && !PhysicsOf(bike).IsCrashed()) backAfter = steps;
            ++steps;
        });
        for (int frame = 0; static_cast<float>(frame) < 5 * framesPerSecond && backAfter < 0; ++frame) StepFrames(1, 1 / framesPerSecond);
        world->onFixedStep.Remove(watch);
        EXPECT_EQ(backAfter, 120);
        // The first step at least 0.72 s after the crash: 44 steps of a sixtieth.
        EXPECT_EQ(stoppedAfter, 44);
    }
}
