#pragma once

#include <optional>

#include "track/EnvType.hpp"

class Camera;
class EnvironmentDecider;
class RandomLevelCreator;
class Scene;
class TerrainCreater;

// The track of a scene seen through `camera`: the environment decider, the piece layer and the
// layout generator, wired to each other. Shared by the race and the track viewer.
struct SceneTrack {
    EnvironmentDecider& decider;
    TerrainCreater& terrain;
    RandomLevelCreator& creator;

    // With `environment` set the decider uses it instead of the track number's.
    static SceneTrack Make(Scene& scene, Camera& camera, std::optional<EnvType> environment = std::nullopt);
};
