#pragma once

#include "engine/core/LocalRandom.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"

#include <cstdint>
#include <span>
#include <vector>

// One live particle, in world units.
struct Particle {
    Vec2 position{};
    Vec2 velocity{};
    float ageSeconds = 0;
    float lifetimeSeconds = 1;
    float rotationDegrees = 0;
};

class SpriteRenderer;

// Where new particles start.
enum class ParticleShape {
    // At the object.
    Point,
    // At random points inside the drawn rectangle of `shapeRenderer` (at the object while it has none).
    SpriteRect,
};

// Particles thrown from the object's position or a shape: dust, sparks, puffs. They live in world space (the
// emitter moving does not drag them along), fall by `gravity` and change colour and size over
// their life. Draws its sprite per particle (a plain square without one). It draws its own random
// numbers, so effects never disturb the game's shared generator.
class ParticleSystem : public Renderer {
public:
    Sprite sprite;
    float lifetimeSeconds = 1;
    float speed = 100;
    // Where particles head: degrees counter-clockwise from +x, spread evenly across `spreadDegrees`.
    float directionDegrees = 90;
    float spreadDegrees = 360;
    // World units per second squared, pulling down.
    float gravity = 0;
    // Particles per second while playing; 0 emits only on Emit.
    float emissionRate = 0;
    // Thrown at once each time the system starts playing: a burst.
    int burstCount = 0;
    // Above 0, a system stops emitting by itself this long after it starts playing; 0 plays until stopped.
    float durationSeconds = 0;
    size_t maxParticles = 500;
    float startSize = 16;
    float endSize = 0;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    ParticleShape shape = ParticleShape::Point;
    Ref<SpriteRenderer> shapeRenderer;
    bool playsOnEnable = false;
    bool usesUnscaledTime = false;

    explicit ParticleSystem(uint32_t seed = 1) : random(seed) {}

    // Starts emitting, with the burst if there is one.
    void Play();
    // Stops emitting; with `clearParticles`, the live ones go at once too.
    void Stop(bool clearParticles = false);
    [[nodiscard]] bool IsPlaying() const { return isPlaying; }
    // Playing, or particles still alive.
    [[nodiscard]] bool IsAlive() const { return isPlaying || !particles.empty(); }
    void Emit(int count);
    // Advances the system by `seconds`: emission, motion, ageing.
    void Simulate(float seconds);
    [[nodiscard]] std::span<Particle> Particles() { return particles; }
    [[nodiscard]] size_t ParticleCount() const { return particles.size(); }

    void OnEnable() override;
    void Update() override;
    void Draw(const CameraView& view, Graphics& graphics) override;

private:
    float NextUnit() { return random.NextUnit(); }
    [[nodiscard]] Vec2 StartPosition();
    std::vector<Particle> particles;
    float emissionCarry = 0;
    float playedSeconds = 0;
    bool isPlaying = false;
    LocalRandom random;
};
