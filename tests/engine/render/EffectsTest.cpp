/*
 * Checks particle systems and animation clips over simulated time. The first test drives a system
 * by hand with Simulate, so its numbers are exact; the others step the world, where 60 frames make
 * one second, and allow one particle of rounding in counts that build up over time. Objects that
 * start by themselves are set up while inactive, so that activation finds their values in place.
 */
#include <gtest/gtest.h>

#include "engine/render/ClipPlayer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "support/WorldFixture.hpp"

TEST_F(WorldTest, ParticlesFlyFallAgeAndLeaveAtTheEndOfTheirLife) {
    GameObject& emitter = world->CreateObject("dust");
    emitter.GetTransform().localPosition = {100, 50, 0};
    auto& dust = emitter.AddComponent<ParticleSystem>();
    dust.speed = 60;
    dust.directionDegrees = 0;
    dust.spreadDegrees = 0;
    dust.gravity = 120;
    dust.lifetimeSeconds = 0.5f;
    dust.maxParticles = 3;

    dust.Emit(5);
    ASSERT_EQ(dust.ParticleCount(), 3u) << "capped at maxParticles";
    EXPECT_TRUE(dust.IsAlive());
    // Particles thrown by hand make the system alive without making it play; the two states are
    // separate throughout.
    EXPECT_FALSE(dust.IsPlaying());
    dust.Simulate(0.25f);
    const Particle& first = dust.Particles()[0];
    // With direction 0 the speed is all along x: 100 + 60 * 0.25 = 115. Gravity works on y alone:
    // 0 - 120 * 0.25 = -30.
    EXPECT_FLOAT_EQ(first.velocity.x, 60);
    EXPECT_FLOAT_EQ(first.velocity.y, -30) << "gravity has pulled for a quarter second";
    EXPECT_FLOAT_EQ(first.position.x, 115);
    dust.Particles()[0].velocity = {0, 0};
    dust.Simulate(0.1f);
    EXPECT_FLOAT_EQ(dust.Particles()[0].position.x, 115) << "a velocity set from outside is used";
    // The age is now 0.25 + 0.1 + 0.2 = 0.55 seconds, past the lifetime of 0.5.
    dust.Simulate(0.2f);
    EXPECT_EQ(dust.ParticleCount(), 0u);
    EXPECT_FALSE(dust.IsAlive());
}

TEST_F(WorldTest, APlayingSystemEmitsAtItsRateUntilStopped) {
    auto& sparks = world->CreateObject("sparks").AddComponent<ParticleSystem>();
    sparks.emissionRate = 30;
    // Longer than the whole test, so no particle dies of age and the count shows emission alone.
    sparks.lifetimeSeconds = 10;
    sparks.Play();
    StepFrames(60);
    EXPECT_NEAR(static_cast<float>(sparks.ParticleCount()), 30.f, 1.f);
    sparks.Stop();
    StepFrames(30);
    EXPECT_NEAR(static_cast<float>(sparks.ParticleCount()), 30.f, 1.f) << "stopping ends emission, not the particles";
    // Passing true also removes the living particles, unlike the plain Stop above.
    sparks.Stop(true);
    EXPECT_FALSE(sparks.IsAlive());
}

TEST_F(WorldTest, ABurstSystemThrowsItsBurstOnEveryPlayAndStopsByItselfAfterItsDuration) {
    GameObject& emitter = world->CreateObject("confetti");
    emitter.SetActive(false);
    auto& confetti = emitter.AddComponent<ParticleSystem>();
    confetti.burstCount = 12;
    confetti.emissionRate = 30;
    confetti.durationSeconds = 0.5f;
    confetti.lifetimeSeconds = 0.75f;
    confetti.playsOnEnable = true;

    emitter.SetActive(true);
    EXPECT_EQ(confetti.ParticleCount(), 12u) << "the burst comes at once";
    // Half a second has passed, less than the 0.75 seconds a particle lives, so the burst is still
    // there along with the 15 emitted since.
    StepFrames(30);
    EXPECT_FALSE(confetti.IsPlaying()) << "stopped by itself after half a second";
    EXPECT_NEAR(static_cast<float>(confetti.ParticleCount()), 12.f + 15.f, 1.f) << "the burst and half a second at 30 a second";
    EXPECT_TRUE(confetti.IsAlive()) << "its particles live on after it stops emitting";
    // 50 frames are about 0.83 seconds, enough for even the last particle emitted to pass its
    // 0.75.
    StepFrames(50);
    EXPECT_FALSE(confetti.IsAlive()) << "gone once the last particle's life is over";
    confetti.Play();
    EXPECT_EQ(confetti.ParticleCount(), 12u) << "playing again throws the burst again";
    EXPECT_TRUE(confetti.IsPlaying());
}

TEST_F(WorldTest, AClipPlaysFromTheStartWhenItsObjectBecomesActive) {
    GameObject& stamp = world->CreateObject("stamp");
    stamp.SetActive(false);
    AnimationClip clip;
    clip.durationSeconds = 0.5f;
    // Keys are progress and scale: the stamp shrinks from 3 to slightly under its size, then
    // settles at 1.
    const FloatCurve scale{{0, 3}, {0.6f, 0.9f}, {1, 1}};
    clip.apply = [scale](GameObject& object, float p) {
        const float s = scale.Evaluate(p);
        object.GetTransform().localScale = {s, s, 1};
    };
    auto& player = stamp.AddComponent<ClipPlayer>(clip);
    int finishes = 0;
    player.onFinished.Add([&] { ++finishes; });

    stamp.SetActive(true);
    EXPECT_FLOAT_EQ(stamp.GetTransform().localScale.x, 3) << "the first pose shows at once";
    StepFrames(15);
    EXPECT_NEAR(player.Progress(), 0.5f, 1e-4f);
    // 15 frames are 0.25 of 0.5 seconds, so progress is 0.5, which lies 5/6 of the way to the key
    // at 0.6: 3 - 2.1 * 5/6 = 1.25.
    EXPECT_NEAR(stamp.GetTransform().localScale.x, 3 + (0.9f - 3) * (0.5f / 0.6f), 1e-3f);
    // 35 frames in all run past the clip's 30. Progress must stop at 1 and the finish must be
    // reported once, not on each later frame.
    StepFrames(20);
    EXPECT_FLOAT_EQ(player.Progress(), 1);
    EXPECT_FLOAT_EQ(stamp.GetTransform().localScale.x, 1);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(player.IsPlaying());

    stamp.SetActive(false);
    stamp.SetActive(true);
    EXPECT_FLOAT_EQ(player.Progress(), 0) << "activated again, it starts again";
}
