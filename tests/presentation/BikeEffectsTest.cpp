/*
 * Runs the flip stamp, the camera shake and the ghost trail on objects set up by hand and checks
 * them after a counted number of frames. Each test steps one frame after adding its component,
 * before it triggers anything. The frame counts stand for spans of time at 60 frames per second,
 * so another frame rate would shift these expectations.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/ClipPlayer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "presentation/BikeFlipFX.hpp"
#include "presentation/CamShake.hpp"
#include "presentation/SpriteTrail.hpp"
#include "race/SpinChecker.hpp"
#include "support/RaceFixture.hpp"

namespace {

// The texture's name is what the tests compare; a single white pixel is enough for the rest.
Sprite Picture(const std::string& name) {
    Sprite sprite;
    sprite.texture = Texture::FromPixels(name, 1, 1, {255, 255, 255, 255});
    return sprite;
}

class BikeEffectsTest : public RaceTest {};

TEST_F(BikeEffectsTest, FlipStampShowsThePictureForTheSpinCountAndTheLastBeyondTheList) {
    GameObject& bike = BikeAt(0);
    GameObject& stamp = bike.CreateChild("Stamp");
    auto& stampRenderer = stamp.AddComponent<SpriteRenderer>();
    AnimationClip pop;
    pop.durationSeconds = 0.5f;
    // The clip changes nothing on the stamp; only its half second counts, which is 30 frames:
    // still up after 20, gone after 40.
    pop.apply = [](GameObject&, float) {};
    stamp.AddComponent<ClipPlayer>(std::move(pop));
    stamp.SetActive(false);
    auto& flip = bike.AddComponent<BikeFlipFX>();
    flip.flipFXSprite = &stampRenderer;
    flip.flipSprites = {Picture("one"), Picture("two"), Picture("three")};
    StepFrames(1);
    // 7 is beyond the three pictures and takes the last, and 0 is held at the first.
    const struct {
        int spins;
        const char* shown;
    } cases[] = {{1, "one"}, {2, "two"}, {3, "three"}, {7, "three"}, {0, "one"}};
    for (const auto& c : cases) {
        bike.GetComponent<SpinChecker>()->onSpin(c.spins);
        EXPECT_TRUE(stamp.ActiveSelf()) << c.spins;
        EXPECT_EQ(stampRenderer.sprite.texture->Name(), c.shown) << c.spins << " spins";
    }
    StepFrames(20);
    EXPECT_TRUE(stamp.ActiveSelf()) << "shows while its clip plays";
    StepFrames(20);
    EXPECT_FALSE(stamp.ActiveSelf()) << "hidden once its clip has played";
}

TEST_F(BikeEffectsTest, CameraShakeDecaysLinearlyOverItsDuration) {
    GameObject& rig = world->CreateObject("Rig");
    auto& shake = rig.AddComponent<CamShake>();
    shake.virtualCamera = world->CreateObject("Camera");
    StepFrames(1);
    shake.ShakeCamera(40, 1);
    StepFrames(1);
    EXPECT_NEAR(shake.GetAmplitude(), 40, 1e-3);
    StepFrames(30);
    EXPECT_NEAR(shake.GetAmplitude(), 20, 0.05f);
    StepFrames(30);
    EXPECT_NEAR(shake.GetAmplitude(), 0, 0.05f);
    StepFrames(2);
    EXPECT_EQ(shake.GetAmplitude(), 0.f);
}

TEST_F(BikeEffectsTest, GhostsFadeByTheModifierPowerAndGoBackToThePool) {
    GameObject& bike = BikeAt(0);
    auto& trail = bike.AddComponent<SpriteTrail>();
    trail.targetSpriteRenderer = bike.FindChild("Sprite")->GetComponent<SpriteRenderer>();
    trail.targetBike = &PhysicsOf(bike);
    StepFrames(1);
    trail.SetAlphaModifier(0.5f);
    PhysicsOf(bike).SetEnabled(false);
    bike.GetTransform().SetPosition(bike.GetTransform().Position() + Vec3{150, 0, 0});
    StepFrames(1);
    ASSERT_EQ(trail.activeSprites.size(), 1u);
    SpriteRenderer& ghost = *trail.activeSprites.front().Get();
    const float first = ghost.opacity;
    StepFrames(1);
    // 0.5946 is 0.5 to the power 0.75, the fade of one frame. Eleven such frames leave about
    // 0.0033 of the first opacity, which is under the 0.01 at which the ghost goes back.
    EXPECT_NEAR(ghost.opacity / first, 0.5946f, 1e-3);
    StepFrames(10);
    EXPECT_TRUE(trail.activeSprites.empty()) << "returned once at 0.01 or less";
    trail.SetAlphaModifier(3);
    EXPECT_LE(trail.alphaModifier, SpriteTrail::MAX_ALPHA_MODIFIER) << "a base of 1 or more would never fade";
}

}  // namespace
