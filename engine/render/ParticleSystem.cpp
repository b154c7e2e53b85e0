/*
 * Throws, moves and draws short-lived particles. Update picks the clock and passes its step to
 * Simulate, which emits what is due, checks the duration, moves and ages the particles, then
 * removes the expired ones. Play and Simulate both add particles through Emit, which stops at the
 * cap. Draw changes nothing and derives size and colour from age over lifetime.
 */
#include "engine/render/ParticleSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/SpriteRenderer.hpp"

#include <array>
#include <cmath>

// Calling this while already playing restarts the duration and throws another burst; live
// particles stay.
void ParticleSystem::Play() {
    isPlaying = true;
    playedSeconds = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clearParticles) {
    isPlaying = false;
    emissionCarry = 0;
    if (clearParticles) particles.clear();
}

Vec2 ParticleSystem::StartPosition() {
    const SpriteRenderer* renderer = shape == ParticleShape::SpriteRect ? shapeRenderer.Get() : nullptr;
    if (!renderer) return GetTransform().Position().XY();
    // Across the bottom edge and up the left one, so the point follows the sprite's turn and scale.
    const std::array<Vec2, 4> corners = renderer->WorldCorners();
    const Vec2 bottomLeft = corners[3];
    const float across = NextUnit();
    const float up = NextUnit();
    return bottomLeft + (corners[2] - bottomLeft) * across + (corners[0] - bottomLeft) * up;
}

void ParticleSystem::Emit(int count) {
    // At the cap the rest of `count` is dropped, not held for later.
    for (int i = 0; i < count && particles.size() < maxParticles; ++i) {
        Particle particle;
        particle.position = StartPosition();
        // A direction of 90 with a spread of 60 gives headings from 60 to 120.
        const float degrees = directionDegrees + (NextUnit() - 0.5f) * spreadDegrees;
        particle.velocity = Math::Rotate({speed, 0}, degrees);
        // Keeps the division by lifetime in Draw away from zero.
        particle.lifetimeSeconds = std::max(lifetimeSeconds, 1e-3f);
        particle.rotationDegrees = NextUnit() * 360;
        particles.push_back(particle);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    if (isPlaying && emissionRate > 0) {
        // The fraction left over is carried to the next step: 10 a second in steps of 0.25 emits
        // 2, then 3.
        emissionCarry += emissionRate * seconds;
        const int due = static_cast<int>(emissionCarry);
        emissionCarry -= static_cast<float>(due);
        Emit(due);
    }
    if (isPlaying && durationSeconds > 0) {
        playedSeconds += seconds;
        if (playedSeconds >= durationSeconds) Stop();
    }
    for (Particle& particle : particles) {
        // Velocity changes before position, so from rest with gravity 100, a step of 0.5 moves a
        // particle down 25.
        particle.velocity.y -= gravity * seconds;
        particle.position += particle.velocity * seconds;
        particle.ageSeconds += seconds;
    }
    std::erase_if(particles, [](const Particle& p) { return p.ageSeconds >= p.lifetimeSeconds; });
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playsOnEnable) Play();
}

void ParticleSystem::Update() {
    const Time& time = GetTime();
    Simulate(usesUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
}

void ParticleSystem::Draw(const CameraView& view, Graphics& graphics) {
    for (const Particle& particle : particles) {
        const float life = Math::Clamp01(particle.ageSeconds / particle.lifetimeSeconds);
        const float half = Math::Lerp(startSize, endSize, life) * 0.5f;
        if (half <= 0) continue;
        const Color color = Math::Lerp(startColor, endColor, life);
        std::array<Vec2, 4> corners{};
        // Top-left first with y up, which gives the corner order DrawQuad expects.
        const Vec2 offsets[4] = {{-half, half}, {half, half}, {half, -half}, {-half, -half}};
        for (size_t i = 0; i < 4; ++i) {
            corners[i] = view.ToScreen(particle.position + Math::Rotate(offsets[i], particle.rotationDegrees));
        }
        if (sprite.IsValid()) {
            graphics.DrawQuad(*sprite.texture, TextureVariant::Plain, corners, sprite.UvMin(), sprite.UvMax(), color);
        } else {
            graphics.FillQuad(corners, color);
        }
    }
}
