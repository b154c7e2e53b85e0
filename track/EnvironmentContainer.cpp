/*
 * Holds one spawned environment and passes the start and goal tile events on to the
 * ParallaxDeadzones of its layers object. If that object is gone or has no such component, the
 * event is dropped without notice.
 */
#include "track/EnvironmentContainer.hpp"

#include "engine/core/GameObject.hpp"
#include "track/ParallaxDeadzones.hpp"

EnvironmentContainer::EnvironmentContainer(EnvironmentData environmentData, Ref<GameObject> skyObject,
                                           Ref<GameObject> layersObject)
    : data(std::move(environmentData)), sky(skyObject), parallaxlayers(layersObject) {}

void EnvironmentContainer::OnStartTileSpawned() const {
    if (GameObject* layers = parallaxlayers.Get()) {
        if (auto* deadzones = layers->GetComponent<ParallaxDeadzones>()) deadzones->OnStartTileSpawned();
    }
}

void EnvironmentContainer::OnGoalTileSpawned(const Vec3& goalPosition) const {
    if (GameObject* layers = parallaxlayers.Get()) {
        if (auto* deadzones = layers->GetComponent<ParallaxDeadzones>()) deadzones->OnGoalTileSpawned(goalPosition);
    }
}
