/*
 * Passes the clear zones to the chosen layers, skipping empty refs: the start zone as it is, the
 * goal zone shifted by the goal's x cut to a whole number.
 */
#include "track/ParallaxDeadzones.hpp"

#include "track/ParallaxObjectController.hpp"

// Layers test a zone only when laying a copy, so copies already standing stay put.
void ParallaxDeadzones::OnStartTileSpawned() {
    for (const Ref<ParallaxObjectController>& layer : onStartDeadzoneObjects) {
        if (layer) layer->AddDeadzone(onStartDeadzone.left, onStartDeadzone.right);
    }
}

void ParallaxDeadzones::OnGoalTileSpawned(const Vec3& goalPosition) {
    const int goalX = static_cast<int>(goalPosition.x);
    for (const Ref<ParallaxObjectController>& layer : onGoalSpawnDeadzoneObjects) {
        if (layer) layer->AddDeadzone(onGoalSpawnDeadzone.left + goalX, onGoalSpawnDeadzone.right + goalX);
    }
}
