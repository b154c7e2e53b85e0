#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class GameObject;

// The race camera's shake, on the camera rig: an amplitude that falls linearly from the shake's
// intensity to 0 over its duration, applied as a wobbling offset of the rig's camera object.
class CamShake : public Component {
public:
    float shakeDuration = 0;
    float shakeIntensity = 0;
    // The object that is offset (the rig's camera child); found among the children when unset.
    Ref<GameObject> virtualCamera;
    // Seconds of shaking left.
    float time = 0;

    void Awake() override;
    void Update() override;

    void ShakeCamera(float intensity, float duration);
    // World units of wobble this frame; 0 when not shaking.
    [[nodiscard]] float GetAmplitude() const { return amplitude; }

private:
    float amplitude = 0;
    float noiseSeconds = 0;
    Vec3 appliedOffset{};
};
