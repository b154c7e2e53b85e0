/*
 * Steps the loaded "Game" scene through a race and checks that its visual effects are connected,
 * appear at the right moment and go away again. LoadRace has to run first in a test, because it
 * fills the pointers that the other helpers use. Most tests then take the bike out of the hands of
 * the physics: SpinInTheAir earns turns, Hold lets time pass in the air, and LandAt chooses the
 * angle of touchdown. The dust and confetti tests let autoplay ride instead. Results are read from
 * the scene's own objects, with LiveInstancesOf telling pooled objects in use from parked ones.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Prefab.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ClipPlayer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "presentation/BikeFlipFX.hpp"
#include "presentation/BikeSpriteAnimator.hpp"
#include "presentation/CamShake.hpp"
#include "presentation/DirtParticles.hpp"
#include "presentation/ParticleAutoDespawn.hpp"
#include "presentation/RaceBikeEffects.hpp"
#include "presentation/Shadow.hpp"
#include "base/SimplePool.hpp"
#include "presentation/SmokeCloud.hpp"
#include "presentation/SpriteTrail.hpp"
#include "race/BikePhysics.hpp"
#include "race/PlayerScore.hpp"
#include "race/RaceCameraRig.hpp"
#include "race/SpinChecker.hpp"
#include "base/PlayerSettings.hpp"
#include "track/EnvironmentDecider.hpp"
#include "support/GameScenesFixture.hpp"

namespace {

using Math::PI;

// The order matters: the texture is dereferenced only once the sprite is known to be valid. A
// sprite that is set but whose texture reports itself missing does not count as drawn.
bool IsDrawn(const Sprite& sprite) { return sprite.IsValid() && !sprite.texture->IsMissing(); }

// The "Game" scene with the player's bike and its parts at hand.
class RaceEffectsTest : public GameScenesTest {
protected:
    // These pointers are null until LoadRace has run, and they refer to objects of the scene
    // loaded last. A test that loads again has to drop whatever it took from the earlier scene.
    GameController* race = nullptr;
    GameObject* bike = nullptr;
    GameObject* sprite = nullptr;
    BikePhysics* physics = nullptr;
    SpinChecker* spins = nullptr;
    BikeSpriteAnimator* presenter = nullptr;

    // Autoplay is set before the load, so the scene starts with it already decided. The helper
    // returns void because gtest's ASSERT macros leave the function with a plain return.
    void LoadRace(bool isAutoplay) {
        GameScene::SetAutoplay(isAutoplay);
        Load("Game");
        race = Find<GameController>();
        ASSERT_NE(race, nullptr);
        // The bikes are not taken for granted right after the load: the player is asked for only
        // once the controller reports them set up.
        ASSERT_TRUE(StepUntil([&] { return race->IsBikesSetUp(); }, 5));
        bike = race->Player();
        ASSERT_NE(bike, nullptr);
        sprite = bike->FindChild("Sprite");
        physics = bike->GetComponent<BikePhysics>();
        spins = bike->GetComponent<SpinChecker>();
        presenter = sprite->GetComponent<BikeSpriteAnimator>();
        ASSERT_TRUE(sprite && physics && spins && presenter);
    }

    // Active objects of the scene made from `prefab`.
    [[nodiscard]] std::vector<GameObject*> LiveInstancesOf(const Prefab* prefab) const {
        std::vector<GameObject*> found;
        // A named std::function rather than a plain lambda, because the visitor has to call itself
        // for the children.
        const std::function<void(GameObject&)> visit = [&](GameObject& object) {
            // Comparing the prefab alone would also count objects parked in the pool; the check
            // for being active leaves those out, which is what lets the tests see that an effect
            // has gone back. Children are visited even when their parent does not match.
            if (object.GetPrefab() == prefab && object.ActiveInHierarchy()) found.push_back(&object);
            for (size_t i = 0; i < object.ChildCount(); ++i) visit(object.Child(i));
        };
        for (const auto& root : world->ActiveScene().Roots()) visit(*root);
        return found;
    }

    // Holds the bike high over its lane, turning forwards, until its spin checker has counted `turns`.
    void SpinInTheAir(int turns) {
        // The lift leaves room to turn without touching the ground. Each check adds 0.35 radians,
        // so a full turn of about 6.28 radians takes 18 checks.
        bike->GetTransform().SetPosition(bike->GetTransform().Position() + Vec3{0, 900, 0});
        ASSERT_TRUE(StepUntil([&] {
            // Repeated at every check and not set once, so that the angle below is the only thing
            // turning the bike.
            physics->SetGravity(0);
            physics->SetAngularVelocity(0);
            // A turn in about a third of a second, quicker than a coin's flight.
            physics->SetAngle(physics->GetAngle() + 0.35f);
            return spins->Spins() >= turns;
        }, 5)) << "counted " << spins->Spins() << " turns";
    }

    // Keeps the bike where it is in the air, not turning, for `seconds`.
    void Hold(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame. If the division gave 29.99 for a
        // wait of 30 frames, a bare cast would step only 29. A negative time steps no frame at
        // all.
        for (int frame = 0; frame < static_cast<int>(seconds / FRAME + 0.5f); ++frame) {
            physics->SetGravity(0);
            physics->SetAngularVelocity(0);
            StepFrames(1);
        }
    }

    // The particle systems of the launchers tagged "Confetti" under `goal`.
    [[nodiscard]] static std::vector<ParticleSystem*> ConfettiOf(const GameObject& goal) {
        // Only direct children of the goal are tested for the tag, but the particle systems may
        // sit deeper below a tagged launcher.
        std::vector<ParticleSystem*> systems;
        for (size_t i = 0; i < goal.ChildCount(); ++i) {
            if (goal.Child(i).CompareTag("Confetti")) goal.Child(i).GetComponentsInChildren(systems, true);
        }
        return systems;
    }

    // Lets the bike fall at `radians` until it touches down.
    void LandAt(float radians) {
        // The angle is forced at every check, so the bike still has it at the moment of contact.
        // Gravity is left alone here, unlike in SpinInTheAir and Hold, so that the bike can come
        // down.
        ASSERT_TRUE(StepUntil([&] {
            physics->SetAngle(radians);
            physics->SetAngularVelocity(0);
            return physics->IsGrounded();
        }, 5));
    }
};

TEST_F(RaceEffectsTest, ThePlayersBikeAndTheSceneCarryEveryEffect) {
    LoadRace(false);
    const auto* bikeSprite = sprite->GetComponent<SpriteRenderer>();
    const struct {
        const char* effect;
        std::function<bool()> isWired;
    } cases[] = {
        {"a shadow on the ground under the bike, drawn behind it",
         [&] {
             const auto* shadow = bike->GetComponentInChildren<Shadow>(true);
             const auto* drawn = shadow ? shadow->Object().GetComponent<SpriteRenderer>() : nullptr;
             // The lower sorting order is the one drawn behind, so the shadow must stay below the
             // bike's sprite.
             return drawn && shadow->ownerBike.Get() == physics && shadow->ownerSprite.Get() == sprite &&
                    IsDrawn(drawn->sprite) && drawn->sortingOrder < bikeSprite->sortingOrder;
         }},
        {"dust two levels below the bike, one step behind it",
         [&] {
             const auto* dust = bike->GetComponentInChildren<DirtParticles>(true);
             const auto* particles = dust ? dust->Object().GetComponent<ParticleSystem>() : nullptr;
             return particles && dust->Object().Parent() && dust->Object().Parent()->Parent() == bike &&
                    IsDrawn(particles->sprite) && particles->sortingOrder == bikeSprite->sortingOrder - 1;
         }},
        {"boost ghosts copying the bike's sprite",
         [&] {
             const SpriteTrail* trail = presenter->boostTrail.Get();
             return trail && trail->targetSpriteRenderer.Get() == bikeSprite && trail->targetBike.Get() == physics;
         }},
        {"a camera shake on the rig, moving the main camera",
         [&] {
             const CamShake* shake = presenter->camShaker.Get();
             const GameObject* camera = shake ? shake->virtualCamera.Get() : nullptr;
             // The object being moved must be the main camera and not the one that holds the shake
             // and the rig. The landing test measures the shake from that camera's local position.
             return camera && camera != &shake->Object() && camera->GetComponent<Camera>() == Camera::Main() &&
                    shake->Object().GetComponent<RaceCameraRig>();
         }},
        {"a pooled crash burst that goes back by itself",
         [&] {
             // Only the prefab's name is compared here; that the burst leaves the scene again is
             // checked by the landing test.
             return presenter->crashParticles &&
                    presenter->crashParticles->name == std::string(RaceBikeEffects::CRASH_BURST);
         }},
        {"a smoke puff preloaded in the pool",
         [&] { return spins->smokeCloud && SimplePool::ParkedCount(*spins->smokeCloud) >= 1; }},
        {"three flying coins preloaded in the pool",
         [&] { return spins->flyingCoin && SimplePool::ParkedCount(*spins->flyingCoin) >= 3; }},
        {"a hidden flip stamp with its clip and five pictures",
         [&] {
             const auto* flip = sprite->GetComponent<BikeFlipFX>();
             const SpriteRenderer* stamp = flip ? flip->flipFXSprite.Get() : nullptr;
             const auto* clip = stamp ? stamp->Object().GetComponent<ClipPlayer>() : nullptr;
             // The size is tested before back() is called, since back() on an empty vector is
             // undefined. Of the five pictures only the last is checked for being drawn.
             return clip && clip->clip.durationSeconds > 0 && !stamp->Object().ActiveSelf() &&
                    flip->flipSprites.size() == 5 && IsDrawn(flip->flipSprites.back());
         }},
        {"confetti with pictures on both launchers of the goal",
         [&] {
             const EnvironmentContainer* environment = Find<EnvironmentDecider>()->GetCurrentEnvironment();
             if (!environment || !environment->data.goalTemplate) return false;
             // The goal is made from its template just for this check, far from the origin,
             // because the check does not wait for the race to lay one.
             GameObject& goal = world->Instantiate(*environment->data.goalTemplate, {-50000, 0, 0}, 0);
             const std::vector<ParticleSystem*> confetti = ConfettiOf(goal);
             world->Destroy(goal);
             return confetti.size() >= 2 && std::all_of(confetti.begin(), confetti.end(), [](const ParticleSystem* system) {
                        return IsDrawn(system->sprite) && system->durationSeconds > 0;
                    });
         }},
    };
    // EXPECT rather than ASSERT, so one missing effect does not hide the others; the failure names
    // the effect.
    for (const auto& c : cases) EXPECT_TRUE(c.isWired()) << c.effect;
}

TEST_F(RaceEffectsTest, TheFlipStampShowsForItsClipAfterASpinAndIsThenHidden) {
    LoadRace(false);
    const auto& flip = *sprite->GetComponent<BikeFlipFX>();
    ASSERT_TRUE(flip.flipFXSprite);
    GameObject& stamp = flip.flipFXSprite->Object();
    const auto* clip = stamp.GetComponent<ClipPlayer>();
    ASSERT_NE(clip, nullptr) << "without a clip the stamp is hidden in the frame it shows";
    const float clipSeconds = clip->clip.durationSeconds;
    SpinInTheAir(1);
    ASSERT_TRUE(stamp.ActiveSelf()) << "shown on the spin";
    EXPECT_EQ(flip.flipFXSprite->sprite.texture, flip.flipSprites.front().texture) << "the one-spin picture";
    // The two waits look at the stamp 0.1 seconds before and 0.1 seconds after the clip's end. For
    // a clip of one second that is at 0.9 and 1.1 seconds, which leaves a margin for frame
    // rounding.
    Hold(clipSeconds - 0.1f);
    EXPECT_TRUE(stamp.ActiveSelf()) << "still showing while its clip plays";
    Hold(0.2f);
    EXPECT_FALSE(stamp.ActiveSelf()) << "hidden once its clip has played";
}

TEST_F(RaceEffectsTest, SpinCoinsFlyFromTheBikeAndCountOnlyWhenTheyArrive) {
    LoadRace(false);
    const PlayerScore& score = *bike->GetComponent<PlayerScore>();
    // Taken before the spin, so the test holds whatever number of coins the score starts with.
    const int before = score.GetCoins();
    ASSERT_NE(spins->flyingCoin, nullptr) << "without a coin to show, coins count at once";
    SpinInTheAir(2);
    // The coins add up over the turns, 1 + 2 = 3. All three can be seen together only because the
    // second turn is done before the first coin lands; a slower spin would break this count.
    EXPECT_EQ(LiveInstancesOf(spins->flyingCoin).size(), 3u) << "one coin for the first turn, two for the second";
    EXPECT_EQ(score.GetCoins(), before) << "thrown, not yet counted";
    Hold(0.5f);
    // Less than, not equal to the old score, because the first turn's coin may have arrived by
    // now.
    EXPECT_LT(score.GetCoins(), before + 3) << "the last coins are still in flight";
    Hold(1.2f);
    EXPECT_EQ(score.GetCoins(), before + 3) << "every coin counted on arrival";
    EXPECT_TRUE(LiveInstancesOf(spins->flyingCoin).empty()) << "back in the pool";
}

TEST_F(RaceEffectsTest, ASpinLandedLevelPuffsSmokeAndOneLandedUpsideDownCrashesWithABurstAndAShake) {
    const struct {
        const char* landing;
        float radians;
        bool isCrash;
    } cases[] = {{"level", 0, false}, {"upside down", PI, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.landing);
        // Loaded anew for each landing, so the crash state, pools and shake of one case cannot
        // reach the next. The references below are taken inside the loop for the same reason.
        LoadRace(false);
        ASSERT_TRUE(presenter->camShaker && presenter->camShaker->virtualCamera);
        ASSERT_TRUE(spins->smokeCloud && presenter->crashParticles);
        const CamShake& shake = *presenter->camShaker;
        const GameObject& camera = *shake.virtualCamera;
        SpinInTheAir(1);
        LandAt(c.radians);
        // One more frame after touchdown gives the effects the chance to react to it.
        StepFrames(1);
        EXPECT_EQ(physics->IsCrashed(), c.isCrash);
        EXPECT_EQ(LiveInstancesOf(spins->smokeCloud).size(), c.isCrash ? 0u : 1u) << "a puff only on a clean landing";
        const std::vector<GameObject*> bursts = LiveInstancesOf(presenter->crashParticles);
        ASSERT_EQ(bursts.size(), c.isCrash ? 1u : 0u);
        float largestShake = 0;
        // A shake swings to and fro and can pass near zero in a single frame, so the largest
        // offset over ten frames is kept. Only X and Y count; the camera's depth is no part of the
        // shake.
        for (int frame = 0; frame < 10; ++frame) {
            largestShake = std::max(largestShake, camera.GetTransform().localPosition.XY().Length());
            StepFrames(1);
        }
        if (c.isCrash) {
            EXPECT_GT(bursts.front()->GetComponent<ParticleAutoDespawn>()->ps->ParticleCount(), 0u);
            EXPECT_GT(largestShake, 5.f) << "the camera itself moves, not only the shake's numbers";
        } else {
            EXPECT_EQ(largestShake, 0.f);
        }
        StepSeconds(1.5f);
        EXPECT_TRUE(LiveInstancesOf(spins->smokeCloud).empty()) << "the puff went back to the pool";
        EXPECT_TRUE(LiveInstancesOf(presenter->crashParticles).empty()) << "the burst went back to the pool";
        EXPECT_EQ(shake.GetAmplitude(), 0.f);
    }
}

TEST_F(RaceEffectsTest, RidingFastThrowsDustAndABoostLeavesGhostsOfTheBike) {
    LoadRace(true);
    const auto* dirt = bike->GetComponentInChildren<DirtParticles>();
    ASSERT_TRUE(dirt && dirt->Object().GetComponent<ParticleSystem>() && presenter->boostTrail);
    const auto& dust = *dirt->Object().GetComponent<ParticleSystem>();
    const SpriteTrail& trail = *presenter->boostTrail;
    ASSERT_TRUE(StepUntil([&] { return dust.IsPlaying(); }, 10)) << "dust once the bike rides fast";
    EXPECT_TRUE(physics->IsGrounded());
    // Checked before the boost is added, so the ghosts found afterwards must come from it.
    EXPECT_TRUE(trail.activeSprites.empty()) << "no ghosts without a boost";
    physics->AddBoost(3, 1.5f);
    ASSERT_TRUE(StepUntil([&] { return !trail.activeSprites.empty(); }, 1)) << "ghosts while boosting";
    const SpriteRenderer& ghost = *trail.activeSprites.front();
    EXPECT_EQ(ghost.sprite.texture, sprite->GetComponent<SpriteRenderer>()->sprite.texture) << "a copy of the bike's picture";
    EXPECT_LT(ghost.opacity, 1.f);
}

// Each launcher throws a burst of 10 at 1,250 units a second; with reduced motion a third of them
// (3), on the same arcs flown one and a half times slower (at most 833 a second).
TEST_F(RaceEffectsTest, TheFirstFinisherFiresTheGoalsConfettiForAWhileAndCalmerWithReducedMotion) {
    // The ranges of the two rows do not overlap, so neither can pass with the other's setting.
    // With full motion 1,250 lies within 1,200 to 1,260; with reduced motion 1,250 / 1.5 = 833
    // lies within 780 to 840.
    const struct {
        bool isReducedMotion;
        size_t fewestThrown;
        size_t mostThrown;
        float lowestTopSpeed;
        float highestTopSpeed;
    } cases[] = {
        {false, 10, 12, 1200, 1260},
        {true, 3, 4, 780, 840},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isReducedMotion ? "reduced motion" : "full motion");
        // Set ahead of the load, so the whole race runs under the setting being tested.
        PlayerSettings::SetReducedMotion(c.isReducedMotion);
        LoadRace(true);
        // Stepping stops as soon as there is a winner, whichever bike it is. The counts and speeds
        // below depend on this: later on, papers would have changed speed or gone.
        ASSERT_TRUE(StepUntil([&] { return !race->Winners().empty(); }, 150));
        const GameObject* goal = world->FindWithTag("Goal");
        ASSERT_NE(goal, nullptr);
        const std::vector<ParticleSystem*> confetti = ConfettiOf(*goal);
        // Without this an empty list would skip the loop and the test would pass with nothing
        // checked.
        ASSERT_FALSE(confetti.empty());
        for (ParticleSystem* system : confetti) {
            EXPECT_TRUE(system->IsPlaying());
            EXPECT_GE(system->ParticleCount(), c.fewestThrown);
            EXPECT_LE(system->ParticleCount(), c.mostThrown);
            float topSpeed = 0;
            for (const Particle& paper : system->Particles()) topSpeed = std::max(topSpeed, paper.velocity.Length());
            EXPECT_GE(topSpeed, c.lowestTopSpeed);
            EXPECT_LE(topSpeed, c.highestTopSpeed);
        }
        StepSeconds(3);
        for (const ParticleSystem* system : confetti) EXPECT_FALSE(system->IsPlaying()) << "a volley, not a fountain";
    }
}

}  // namespace
