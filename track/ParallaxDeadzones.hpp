#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "track/Deadzone.hpp"

class ParallaxObjectController;

// Keeps chosen backdrop layers clear around the start gate and the goal arch, so no cactus or
// palm stands in front of them. The goal's zone is relative to where the goal was laid.
class ParallaxDeadzones : public Component {
public:
    Deadzone onStartDeadzone;
    std::vector<Ref<ParallaxObjectController>> onStartDeadzoneObjects;
    Deadzone onGoalSpawnDeadzone;
    std::vector<Ref<ParallaxObjectController>> onGoalSpawnDeadzoneObjects;

    void OnStartTileSpawned();
    void OnGoalTileSpawned(const Vec3& goalPosition);
};
