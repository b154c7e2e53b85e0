/*
 * Follows a bike's sprite through riding, jumping, landing, winning and crashing, together with
 * the flash, glow and boost trail that go with them. DressedBike builds the bike with short named
 * animations, and the tests then either step the physics or call the physics and spin events
 * directly. Results are read from the sprite child: the name of the current animation, the
 * renderer's colour or the rotation. Frame counts assume 60 steps to the second.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/SoundManager.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "presentation/BikeSpriteAnimator.hpp"
#include "presentation/SpriteAnimator.hpp"
#include "support/AnimationFrames.hpp"
#include "presentation/SpriteTrail.hpp"
#include "race/SpinChecker.hpp"
#include "support/RaceFixture.hpp"

namespace {

using AnimationFrames::Animation;
using AnimationFrames::Frame;

// A test-track bike dressed as the bike assembly dresses it: the cosmetic animations on the
// sprite's animator, then "land" derived from "jump".
class BikeSpriteAnimatorTest : public RaceTest {
protected:
    // The base class has to set up first, because the track is extended with the flat ground that
    // the bikes ride and land on.
    void SetUp() override {
        RaceTest::SetUp();
        track.Flat(40);
    }

    // Height chooses the starting state: RIDE_HEIGHT puts the bike on the ground, a larger value
    // in the air. "jump" must be added before CreateJumpReverseAnim is called, since "land" is
    // built from its frames.
    GameObject& DressedBike(float height, bool isPlayer) {
        GameObject& bike = MakeBike(*world, 1, 0, tuning);
        bike.GetTransform().SetPosition({0, height, 0});
        if (isPlayer) AddPlayer(bike);
        GameObject& sprite = *bike.FindChild("Sprite");
        auto& animator = sprite.AddComponent<SpriteAnimator>();
        animator.AddAnimation(Animation("run", 8, true, {"R1", "R2", "R3", "R2"}));
        animator.AddAnimation(Animation("jump", 12, false, {"J1", "J2", "J3"}));
        animator.AddAnimation(Animation("win", 6, true, {"W1", "W2"}));
        sprite.AddComponent<BikeSpriteAnimator>().CreateJumpReverseAnim();
        return bike;
    }

    static SpriteAnimator& AnimatorOf(GameObject& bike) { return *bike.FindChild("Sprite")->GetComponent<SpriteAnimator>(); }
    static BikeSpriteAnimator& PresenterOf(GameObject& bike) {
        return *bike.FindChild("Sprite")->GetComponent<BikeSpriteAnimator>();
    }
    static SpriteRenderer& RendererOf(GameObject& bike) { return *bike.FindChild("Sprite")->GetComponent<SpriteRenderer>(); }
    // Gives "none" when nothing is playing, so a failed check prints a readable name.
    static std::string Current(GameObject& bike) {
        const SpriteAnimation* current = AnimatorOf(bike).GetCurrentAnimation();
        return current ? current->name : "none";
    }
};

// "land" is the jump played backwards without its last picture: J1, J2, J3 becomes J2, J1. It
// keeps the 12 fps and does not loop, so it lasts 2/12 s, about 10 frames, and 20 steps are enough
// to reach "run".
TEST_F(BikeSpriteAnimatorTest, FreshBikeShowsTheReversedJumpOnceThenRides) {
    GameObject& bike = DressedBike(TestTrack::RIDE_HEIGHT, false);
    const SpriteAnimation* land = AnimatorOf(bike).GetAnimationByName("land");
    ASSERT_NE(land, nullptr);
    ASSERT_EQ(land->GetTotalFrames(), 2);
    EXPECT_EQ(land->sprites[0].texture->Name(), "J2");
    EXPECT_EQ(land->sprites[1].texture->Name(), "J1");
    EXPECT_EQ(land->fps, 12.f);
    EXPECT_FALSE(land->loop);
    // No frame has been stepped by the test yet, so "land" must already be current once the bike
    // is dressed.
    EXPECT_EQ(Current(bike), "land");
    StepFrames(20);  // two periods of 1/12 s and the finish
    EXPECT_EQ(Current(bike), "run");
}

TEST_F(BikeSpriteAnimatorTest, AirborneBikeJumpsAndLandsBackIntoRiding) {
    GameObject& bike = DressedBike(600, false);
    StepFrames(2);
    EXPECT_EQ(Current(bike), "jump");
    // "jump" does not loop, so its frame index can go back only if the animation is started again.
    // Comparing the index three frames later catches a restart on each airborne frame.
    const int frameInAir = AnimatorOf(bike).GetCurrentAnimation()->GetCurrentFrame();
    StepFrames(3);
    EXPECT_GE(AnimatorOf(bike).GetCurrentAnimation()->GetCurrentFrame(), frameInAir) << "not restarted while in the air";
    // Waits for the physics to touch down, for 240 frames at most, so a bike that stays in the air
    // fails the next check and does not hang the run.
    for (int i = 0; i < 240 && !PhysicsOf(bike).IsGrounded(); ++i) StepFrames(1);
    ASSERT_TRUE(PhysicsOf(bike).IsGrounded());
    StepFrames(1);
    EXPECT_EQ(Current(bike), "land");
    StepFrames(20);
    EXPECT_EQ(Current(bike), "run");
}

TEST_F(BikeSpriteAnimatorTest, WinnerCelebratesOnTheGroundUntilItTakesOffAgain) {
    GameObject& bike = DressedBike(TestTrack::RIDE_HEIGHT, false);
    // Lets the opening "land" play out first, so that the celebration starts from plain riding.
    StepFrames(20);
    PresenterOf(bike).OnWinRace();
    StepFrames(30);
    EXPECT_EQ(Current(bike), "win");
    // Lifting the bike off the ground is enough to end the celebration; nothing else tells the
    // presenter to stop.
    bike.GetTransform().SetPosition({bike.GetTransform().Position().x, 800, 0});
    StepFrames(3);
    EXPECT_EQ(Current(bike), "jump");
}

// The table fits a strength taken from the gravity value, less a fifth of the absolute angle in
// radians. Half a radian costs 0.1 and leaves 0.9, and half a turn costs 0.628 and leaves 0.3717.
// The soft, crooked case would be 0.2 - 0.4 = -0.2 and is held at 0.
TEST_F(BikeSpriteAnimatorTest, LandingFlashStrengthFollowsSpeedAndAlignment) {
    struct Case {
        const char* name;
        float deltaAngle;
        float gravity;
        float strength;
    };
    const Case cases[] = {
        {"fast and level", 0, -13500, 1},
        {"fast, half a radian off", 0.5f, -13500, 0.9f},
        {"fast, upside down", 3.14159265f, -13500, 0.371681f},
        {"sign of the error does not matter", -0.5f, -13500, 0.9f},
        {"faster still is capped at full", 0, -60000, 1},
        {"a soft touchdown", 0, -540, 0.2f},
        {"soft and crooked never goes negative", 2, -540, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(BikeSpriteAnimator::FlashStrength(c.deltaAngle, c.gravity), c.strength, 1e-4) << c.name;
    }
}

TEST_F(BikeSpriteAnimatorTest, BotLandingFlashesWarmAndFadesWithoutSound) {
    GameObject& bike = DressedBike(TestTrack::RIDE_HEIGHT, false);
    StepFrames(1);
    // An angle of 0.5 at -13500 is the 0.9 case of the strength table. The colour is read before
    // any step, so the flash must begin within the event itself.
    PhysicsOf(bike).onLanding(0, 0.5f, -13500);
    const Color tint = RendererOf(bike).color;
    EXPECT_NEAR(tint.a, 0.9f, 1e-4);
    EXPECT_EQ(tint.WithAlpha(0), BikeSpriteAnimator::FLASH_COLOR);
    // The fade takes a quarter second, or 15 frames: 8 steps land inside it and 18 are past its
    // end.
    StepFrames(8);
    EXPECT_GT(RendererOf(bike).color.a, 0.f);
    EXPECT_LT(RendererOf(bike).color.a, 0.9f);
    StepFrames(10);
    EXPECT_EQ(RendererOf(bike).color.a, 0.f) << "rests at 0 after a quarter second";
    EXPECT_EQ(world->FindObjectOfType<SoundManager>(true), nullptr) << "a bot's landing asks for no sound";
}

// Both bikes get the same spin, so the player mark is the one difference that can explain the
// glow. Five frames reach the peak at 1/12 s, and 25 are past the end.
TEST_F(BikeSpriteAnimatorTest, OnlyThePlayersSpinGlows) {
    GameObject& bot = DressedBike(TestTrack::RIDE_HEIGHT, false);
    GameObject& player = DressedBike(TestTrack::RIDE_HEIGHT, true);
    StepFrames(1);
    bot.GetComponent<SpinChecker>()->onSpin(1);
    player.GetComponent<SpinChecker>()->onSpin(1);
    StepFrames(5);  // the glow peaks at 1/12 s
    EXPECT_EQ(RendererOf(bot).color.a, 0.f);
    EXPECT_NEAR(RendererOf(player).color.a, BikeSpriteAnimator::GLOW_ALPHA, 0.02f);
    StepFrames(20);
    EXPECT_EQ(RendererOf(player).color.a, 0.f);
}

TEST_F(BikeSpriteAnimatorTest, CrashForcesRidingAndTumblesClockwiseOverOneTurn) {
    GameObject& bike = DressedBike(TestTrack::RIDE_HEIGHT, false);
    StepFrames(2);
    PhysicsOf(bike).onCrash(false, 0);
    // The switch to "run" is checked before a frame is stepped, so it has to come from the crash
    // event directly.
    EXPECT_EQ(Current(bike), "run");
    Transform& sprite = bike.FindChild("Sprite")->GetTransform();
    float previous = 360;
    float turned = 0;
    for (int i = 0; i < 48; ++i) {
        StepFrames(1);
        const float rotation = sprite.RotationDegrees();
        // Adds up signed differences between frames, since the angle itself wraps: going from 10
        // to 350 counts as -20. The first pass only records a starting angle, because the 360
        // above is not a measured one.
        if (i > 0) turned += Math::DeltaAngleDegrees(previous, rotation);
        previous = rotation;
    }
    EXPECT_LT(turned, -300.f) << "turns towards negative angles";
}

TEST_F(BikeSpriteAnimatorTest, BoostTrailStaysOffWhileBoostingSlowerThanTwenty) {
    GameObject& bike = DressedBike(TestTrack::RIDE_HEIGHT, false);
    auto& trail = bike.FindChild("Sprite")->AddComponent<SpriteTrail>();
    PresenterOf(bike).boostTrail = &trail;
    StepFrames(1);
    // The boost is running in both halves of the test, so the speed alone, 10 and then 600,
    // decides whether the trail is on.
    PhysicsOf(bike).GetBoost().AddBoost(1, 1.2f, 5);
    PhysicsOf(bike).SetMoveSpeed(10);
    StepFrames(1);
    EXPECT_FALSE(trail.active);
    PhysicsOf(bike).SetMoveSpeed(600);
    StepFrames(3);
    EXPECT_TRUE(trail.active);
    EXPECT_GT(trail.alphaModifier, 0.f);
    EXPECT_LE(trail.alphaModifier, SpriteTrail::MAX_ALPHA_MODIFIER);
}

}  // namespace
