#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/RaycastHit.hpp"

class CircleCollider;
class PlayerScore;

// Picks up what the player's bike touches: each frame a short sweep of the bike's pickup circle
// against every layer, keeping coins and the reward box. Only the player's bike has one.
class PlayerCollisions : public Component {
public:
    void Start() override;
    void Update() override;

private:
    Ref<CircleCollider> circleCollider;
    Ref<PlayerScore> playerScore;
    std::vector<RaycastHit> hits;
};
