#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/RaycastHit.hpp"

class CircleCollider;
class PlayerScore;

// Picks up what the player's bike touches: each frame a short sweep of the bike's pickup circle
// against the pickups' layer, keeping coins and the reward box. Only the player's bike has one.
class PlayerCollisions : public Component {
public:
    // The layer the track lays coins and reward boxes on. The ground lies on the lane layers, so
    // the sweep tests no ground at all.
    static constexpr std::string_view PICKUP_LAYER = "Default";

    void Start() override;
    void Update() override;

private:
    Ref<CircleCollider> circleCollider;
    Ref<PlayerScore> playerScore;
    std::vector<RaycastHit> hits;
};
