#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class GameObject;

// The camera's ground reference: follows the player's bike at a fixed height and dips briefly
// when the bike lands hard.
class GroundLevel : public Component {
public:
    static constexpr float DIP_UNITS = 150;
    static constexpr float DIP_SECONDS_PER_INTENSITY = 0.05f;
    static constexpr float RETURN_SECONDS_PER_INTENSITY = 0.2f;

    Ref<GameObject> bikeTransform;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    [[nodiscard]] float BounceOffset() const { return bounceOffset; }

private:
    void OnLanding(float terrainAngle, float deltaAngle, float gravity);

    float startY = 0;
    float gravityAccPerSecond = 0;
    float bounceOffset = 0;
};
