/*
 * Keeps the ground object level with the bike: Update copies the bike's x and holds the starting
 * height less a bounce offset. Start subscribes OnLanding to the bike's physics. A landing then
 * runs two chained tweens that write the offset, and Update applies it.
 */
#include "track/GroundLevel.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "race/BikePhysics.hpp"

void GroundLevel::Start() {
    startY = GetTransform().Position().y;
    GameObject* bike = bikeTransform.Get();
    BikePhysics* physics = bike ? bike->GetComponent<BikePhysics>() : nullptr;
    if (!physics) return;
    gravityAccPerSecond = physics->tuning.gravityAcc;
    physics->onLanding.Add(*this, &GroundLevel::OnLanding);
}

void GroundLevel::Update() {
    const GameObject* bike = bikeTransform.Get();
    if (!bike) return;
    Vec3 position = GetTransform().Position();
    position.x = bike->GetTransform().Position().x;
    position.y = startY - bounceOffset;
    GetTransform().SetPosition(position);
}

// The tween callbacks capture this object, so they must not outlive it.
void GroundLevel::OnDestroy() { Tweens::Cancel(Object(), "camBounce"); }

void GroundLevel::OnLanding(float, float, float gravity) {
    if (gravityAccPerSecond <= 0) return;
    // A landing at twice the tuned gravity gives intensity 2: a dip of 300 units in 0.1 s, then
    // 0.4 s back.
    const float intensity = std::fabs(gravity / gravityAccPerSecond);
    auto apply = [this](float value) { bounceOffset = value * DIP_UNITS; };
    Tweens::Float(Object(), "camBounce", 0, intensity, intensity * DIP_SECONDS_PER_INTENSITY, Ease::QuadOut, apply)
        .OnComplete([this, intensity, apply] {
            Tweens::Float(Object(), "camBounce", intensity, 0, intensity * RETURN_SECONDS_PER_INTENSITY, Ease::QuadOut,
                          apply);
        });
}
