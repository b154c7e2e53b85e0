/*
 * Checks where newly emitted particles are placed: spread over a turned sprite when the sprite
 * shape has a renderer, and at the emitter's own position otherwise. The fixture builds the
 * emitter and the shape object in one world; each test picks a shape and a renderer, emits, and
 * reads the positions back from the same particle component.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "support/WorldFixture.hpp"

namespace {

class ParticleShapeTest : public WorldTest {
protected:
    GameObject& emitter = world->CreateObject("emitter");
    ParticleSystem& particles = emitter.AddComponent<ParticleSystem>();
    GameObject& shapeObject = world->CreateObject("shape");
    SpriteRenderer& shapeSprite = shapeObject.AddComponent<SpriteRenderer>();

    void SetUp() override {
        // Far from the shape's area of x 490..510 and y 200..240, so a particle started at the
        // wrong one of the two places fails the bounds.
        emitter.GetTransform().localPosition = {-300, -300, 0};
        // 40 x 20 units, its pivot at the left end, turned a quarter: it covers x -10..10, y 0..40
        // around its object.
        shapeSprite.sprite.texture = Texture::FromPixels("shape", 40, 20, std::vector<uint8_t>(40 * 20 * 4, 255));
        shapeSprite.sprite.pivot = {0, 0.5f};
        shapeObject.GetTransform().localPosition = {500, 200, 0};
        shapeObject.GetTransform().SetRotationDegrees(90);
        particles.maxParticles = 400;
    }
};

TEST_F(ParticleShapeTest, ParticlesStartAllOverTheTurnedSpriteAndNowhereElse) {
    particles.shape = ParticleShape::SpriteRect;
    particles.shapeRenderer = shapeSprite;
    particles.Emit(400);
    // Inverted bounds: with no particles at all minX stays 1e9, and the spread checks below fail
    // instead of passing on nothing.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Particle& p : particles.Particles()) {
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
        minY = std::min(minY, p.position.y);
        maxY = std::max(maxY, p.position.y);
    }
    EXPECT_GE(minX, 490 - 1e-3f);
    EXPECT_LE(maxX, 510 + 1e-3f);
    EXPECT_GE(minY, 200 - 1e-3f);
    EXPECT_LE(maxY, 240 + 1e-3f);
    // Each strip is a tenth of its side (2 of 20, 4 of 40), so 400 evenly spread particles miss
    // one with a chance of about 0.9^400.
    EXPECT_LT(minX, 492) << "spread over the whole width";
    EXPECT_GT(maxX, 508);
    EXPECT_LT(minY, 204) << "and the whole length";
    EXPECT_GT(maxY, 236);
}

TEST_F(ParticleShapeTest, WithoutAShapeOrItsRendererParticlesStartAtTheEmitter) {
    const struct {
        const char* name;
        ParticleShape shape;
        bool hasRenderer;
    } cases[] = {
        {"point shape with a renderer set", ParticleShape::Point, true},
        {"sprite shape without a renderer", ParticleShape::SpriteRect, false},
    };
    for (const auto& c : cases) {
        particles.Stop(true);
        particles.shape = c.shape;
        particles.shapeRenderer = c.hasRenderer ? Ref<SpriteRenderer>(shapeSprite) : Ref<SpriteRenderer>();
        particles.Emit(5);
        for (const Particle& p : particles.Particles()) {
            EXPECT_EQ(p.position, (Vec2{-300, -300})) << c.name;
        }
    }
    // The last check reads index 0, and a particle left from the loop already sits at the emitter,
    // so it would pass without testing anything.
    particles.Stop(true);
    particles.shape = ParticleShape::SpriteRect;
    particles.shapeRenderer = shapeSprite;
    world->Destroy(shapeObject);
    // Destruction is completed during a frame; without this step the renderer could still be there
    // when the particle is emitted.
    StepFrames(1);
    particles.Emit(1);
    EXPECT_EQ(particles.Particles()[0].position, (Vec2{-300, -300})) << "the shape's object destroyed";
}

}  // namespace
