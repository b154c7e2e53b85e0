/*
 * Steps an animator frame by frame and compares the name of the texture on its renderer with the
 * picture expected. An animation has to be added before Play can find it by name; from then on the
 * animator's clock decides when the next frame is due, and the renderer keeps the picture it was
 * last given when nothing is current. Timings are counted in steps of 1/60 s, so the expected
 * numbers follow from the fps given to each animation.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/BikeAnimationSet.hpp"
#include "data/VanityItemBike.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "presentation/SpriteAnimator.hpp"
#include "support/AnimationFrames.hpp"
#include "support/WorldFixture.hpp"

namespace {

using AnimationFrames::Animation;
using AnimationFrames::Frame;

class SpriteAnimatorTest : public WorldTest {
protected:
    // Initialised in the order they stand: the renderer and the animator are added to object, so
    // it has to be declared first. The base class is built before these members, which is why
    // world can be used here.
    GameObject& object = world->CreateObject("Sprite");
    SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
    SpriteAnimator& animator = object.AddComponent<SpriteAnimator>();

    [[nodiscard]] std::string Shown() const {
        return renderer.sprite.texture ? renderer.sprite.texture->Name() : std::string("none");
    }
};

TEST_F(SpriteAnimatorTest, StartsOnTheNullPlaceholderWhichNeverAdvances) {
    ASSERT_NE(animator.GetCurrentAnimation(), nullptr);
    // The placeholder is a real animation whose name is the text NULL, so the current animation is
    // not a null pointer before the first Play.
    EXPECT_EQ(animator.GetCurrentAnimation()->name, "NULL");
    StepFrames(10);
    EXPECT_EQ(animator.time, 0.f);
    EXPECT_EQ(Shown(), "none");
}

TEST_F(SpriteAnimatorTest, LoopingAnimationShowsEachFrameForAPeriodThenWraps) {
    animator.AddAnimation(Animation("run", 10, true, {"r1", "r2", "r3"}));
    animator.Play("run");
    // 10 fps at 60 frames per second: the frame changes once the clock passes 0.1 s, on the 7th
    // frame, and the clock restarts from zero rather than carrying the overshoot.
    std::vector<std::string> shown;
    // shown[i] is the picture after step i + 1, so each picture fills seven entries: r1 is 0 to 6,
    // r2 7 to 13 and r3 14 to 20.
    for (int i = 0; i < 21; ++i) {
        StepFrames(1);
        shown.push_back(Shown());
    }
    EXPECT_EQ(shown[0], "r1");
    EXPECT_EQ(shown[6], "r1") << "the picture is set before the frame advances";
    EXPECT_EQ(shown[7], "r2");
    EXPECT_EQ(shown[14], "r3");
    EXPECT_EQ(shown[20], "r3");
    StepFrames(1);
    EXPECT_EQ(Shown(), "r1") << "wraps to the first frame";
}

TEST_F(SpriteAnimatorTest, PlayingTheCurrentNameDoesNotRestartButAnotherNameAlwaysDoes) {
    animator.AddAnimation(Animation("run", 60, true, {"r1", "r2", "r3"}));
    animator.AddAnimation(Animation("jump", 60, false, {"j1", "j2"}));
    SpriteAnimation* run = animator.Play("run");
    StepFrames(4);
    const int frame = run->GetCurrentFrame();
    EXPECT_EQ(animator.Play("run"), run);
    EXPECT_EQ(run->GetCurrentFrame(), frame);
    // Going to another animation and back is what resets run: it starts again at frame 0 with the
    // clock at 0.
    animator.Play("jump");
    StepFrames(3);
    EXPECT_EQ(animator.Play("run")->GetCurrentFrame(), 0);
    EXPECT_EQ(animator.time, 0.f);
}

TEST_F(SpriteAnimatorTest, FinishedOneShotHoldsItsLastFrameAndCallsOnFinishEveryPeriod) {
    SpriteAnimation& land = animator.AddAnimation(Animation("land", 12, false, {"j2", "j1"}));
    int finishes = 0;
    // Set on the reference that AddAnimation returns, so the callback belongs to the animation the
    // animator plays and not to the temporary passed in.
    land.OnFinish = [&finishes] { ++finishes; };
    animator.Play("land");
    // 12 fps at 60 frames per second: a period is 6 frames (the clock must pass 1/12 s). The
    // second frame comes up after one period; passing it, after two, finishes the animation.
    StepFrames(11);
    EXPECT_EQ(finishes, 0);
    StepFrames(1);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(land.IsFinished());
    EXPECT_EQ(Shown(), "j1");
    // The first finish came at step 12; 18 more steps are three further periods of 6, so 1 + 3 = 4
    // calls.
    StepFrames(18);
    EXPECT_EQ(finishes, 4) << "again at every period while it stays current";
    EXPECT_EQ(Shown(), "j1");
}

TEST_F(SpriteAnimatorTest, UnknownNameLeavesNothingCurrentAndTheLastPictureUp) {
    animator.AddAnimation(Animation("run", 60, true, {"r1", "r2"}));
    animator.Play("run");
    StepFrames(1);
    EXPECT_EQ(animator.Play("wheelie"), nullptr);
    EXPECT_EQ(animator.GetCurrentAnimation(), nullptr);
    EXPECT_EQ(animator.GetAnimationByName("wheelie"), nullptr);
    const std::string before = Shown();
    StepFrames(5);
    EXPECT_EQ(Shown(), before);
    EXPECT_NE(animator.Play("run"), nullptr) << "a known name plays again";
}

TEST_F(SpriteAnimatorTest, AnUnknownNameOfABikesAnimationsNamesTheBikeAndItsAsset) {
    VanityItemBike bike;
    bike.name = "Gravel Pup";
    bike.sprites = {"gravelpup_run01", "gravelpup_run02", "gravelpup_run03"};
    BikeAnimationSet set;
    bike.AddSpritesToAnimator(set);
    animator.AddAnimations(set);
    // Cleared right before the lookup, so that an earlier message cannot satisfy the check.
    Log::ClearRecent();
    EXPECT_EQ(animator.GetAnimationByName("wheelie"), nullptr);
    EXPECT_TRUE(Log::RecentlyLogged("Could not get animation wheelie in object Sprite (bike 'Gravel Pup' of "
                                    "VanityItems/VanityLoader)"));
}

TEST_F(SpriteAnimatorTest, AnimationWithoutFramesShowsNothingAndFrozenFpsNeverAdvances) {
    animator.AddAnimation(Animation("empty", 30, true, {}));
    animator.Play("empty");
    StepFrames(5);
    EXPECT_EQ(Shown(), "none");
    SpriteAnimation& frozen = animator.AddAnimation(Animation("frozen", 0, true, {"f1", "f2"}));
    animator.Play("frozen");
    StepFrames(30);
    EXPECT_EQ(frozen.GetCurrentFrame(), 0);
    EXPECT_EQ(Shown(), "f1");
}

TEST_F(SpriteAnimatorTest, AuthoredAnimationsAreRegisteredByName) {
    GameObject& other = world->CreateObject("Authored", nullptr);
    // Kept inactive until its list is filled, so that the animations put there directly are in
    // place when the object is switched on.
    other.SetActive(false);
    auto& authored = other.AddComponent<SpriteAnimator>();
    authored.animations.push_back(Animation("idle", 30, true, {"i1"}));
    other.SetActive(true);
    ASSERT_NE(authored.GetAnimationByName("idle"), nullptr);
    EXPECT_EQ(authored.GetAnimationByName("idle")->GetTotalFrames(), 1);
}

}  // namespace
