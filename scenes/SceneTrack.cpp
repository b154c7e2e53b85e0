/*
 * Creates the decider first, then the terrain and the layout generator on one shared object,
 * because each later part is given references to the earlier ones. No track is laid out here: the
 * caller still has to set up the returned creator with a level.
 */
#include "scenes/SceneTrack.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "track/EnvironmentDecider.hpp"
#include "track/RandomLevelCreator.hpp"
#include "track/TerrainCreater.hpp"

SceneTrack SceneTrack::Make(Scene& scene, Camera& camera, std::optional<EnvType> environment) {
    // Inactive while it is set up, so the environment is chosen before the decider wakes.
    GameObject& deciderObject = scene.CreateObject("EnvironmentDecider");
    deciderObject.SetActive(false);
    auto& decider = deciderObject.AddComponent<EnvironmentDecider>();
    decider.envOverride = environment;
    decider.parallaxLayerPosition = {0, 0, 0};
    deciderObject.SetActive(true);

    GameObject& track = scene.CreateObject("Track");
    auto& terrain = track.AddComponent<TerrainCreater>();
    terrain.cam = camera;
    terrain.envDecider = decider;
    auto& creator = track.AddComponent<RandomLevelCreator>();
    creator.cam = camera;
    creator.terrainCreater = terrain;
    // The result holds references to components living on the scene's objects, so it must not be
    // used after the scene is gone.
    return {decider, terrain, creator};
}
