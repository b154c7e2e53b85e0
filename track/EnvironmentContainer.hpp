#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "track/EnvironmentData.hpp"

class GameObject;

// An environment built in a scene: its piece set and the sky and layer objects made from it.
class EnvironmentContainer {
public:
    EnvironmentContainer(EnvironmentData environmentData, Ref<GameObject> skyObject, Ref<GameObject> layersObject);

    EnvironmentData data;
    Ref<GameObject> sky;
    Ref<GameObject> parallaxlayers;

    // Forwarded to the layers' dead zones, when the layers have them.
    void OnStartTileSpawned() const;
    void OnGoalTileSpawned(const Vec3& goalPosition) const;
};
