/*
 * Shakes a camera object with an offset that dies away. ShakeCamera stores strength and duration,
 * replacing any shake in progress, and Update turns the time left into this frame's offset.
 */
#include "presentation/CamShake.hpp"

#include "base/PlayerSettings.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/core/Wiring.hpp"

namespace {

constexpr std::string_view OWNER = "CamShake";

}  // namespace

void CamShake::Awake() {
    if (virtualCamera) return;
    if (Camera* camera = Object().GetComponentInChildren<Camera>(true)) virtualCamera = &camera->Object();
}

void CamShake::ShakeCamera(float intensity, float duration) {
    // Reduced motion: the camera holds still.
    if (PlayerSettings::IsReducedMotion()) return;
    shakeDuration = duration;
    shakeIntensity = intensity;
    time = duration;
}

void CamShake::Update() {
    // With intensity 40 over 1 second, 0.25 seconds left gives 10; an expired timer or a zero
    // duration gives 0.
    amplitude = time > 0 && shakeDuration > 0 ? shakeIntensity * time / shakeDuration : 0;
    time -= GetTime().deltaTime;
    noiseSeconds += GetTime().deltaTime;
    // A camera that is this very object is not moved.
    if (GameObject* camera = Wiring::Required(virtualCamera, OWNER, "virtualCamera"); camera && camera != &Object()) {
        // Two incommensurate sines per axis read as a rough rattle rather than a regular sway.
        const float t = noiseSeconds;
        const Vec3 offset{amplitude * 0.5f * (std::sin(t * 53.f) + std::sin(t * 31.f + 1.3f)),
                          amplitude * 0.5f * (std::sin(t * 47.f + 0.7f) + std::sin(t * 29.f + 2.1f)), 0};
        Transform& transform = camera->GetTransform();
        // Last frame's offset comes off before the new one goes on, so shakes never accumulate and
        // other movement of the camera is kept.
        transform.localPosition = transform.localPosition - appliedOffset + offset;
        appliedOffset = offset;
    }
}
