#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class BikePhysics;
class SpriteRenderer;

// The bike's ground shadow: on the ground it sits under the bike along the bike's own axis; in
// the air it follows the ground below, shrinking and fading as the bike rises.
class Shadow : public Component {
public:
    Ref<GameObject> ownerSprite;
    Ref<BikePhysics> ownerBike;
    Vec3 groundedOffset{0, -100, 0};
    Vec3 offset{-50, 10, 0};
    float maxDistance = 2200;
    Ref<SpriteRenderer> spriteRenderer;

    void Start() override;
    void Update() override;
    [[nodiscard]] bool OnlyServesTheEye() const override { return true; }
};
