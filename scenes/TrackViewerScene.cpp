#include "scenes/TrackViewerScene.hpp"

#include "career/LevelController.hpp"
#include "career/LevelInfo.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "race/BikePhysics.hpp"
#include "race/BikeTemplate.hpp"
#include "race/BotInput.hpp"
#include "race/RaceCameraRig.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/SceneTrack.hpp"
#include "track/EnvironmentDecider.hpp"
#include "track/RandomLevelCreator.hpp"
#include "track/TerrainCreater.hpp"
#include "track/TrackPieces.hpp"

#include <string>

namespace {

// Keeps the bot a third of the way across the view in the race camera's own framing at ground
// level (the backdrop layers follow the camera's height, so any other height would show them
// higher or lower than a race does) and opens the gate after a moment.
class ViewerCamera : public Component {
public:
    Ref<GameObject> bike;
    Ref<TerrainCreater> terrain;
    float size = 0;
    float groundMargin = 0;
    float aheadShare = 0;

    void FixedUpdate() override {
        Camera* camera = Object().GetComponent<Camera>();
        const GameObject* followed = bike.Get();
        if (!camera || !followed) return;
        elapsed += GetTime().fixedDeltaTime;
        if (!isGateOpen && elapsed > 0.6f && terrain) {
            terrain->OpenStartGate();
            isGateOpen = true;
        }
        camera->orthographicSize = size;
        const float x = followed->GetTransform().Position().x + camera->HalfWidth() * aheadShare;
        GetTransform().localPosition = {x, size - groundMargin, -10};
    }

private:
    float elapsed = 0;
    bool isGateOpen = false;
};

}  // namespace

bool RegisterTrackViewerScene(int trackNumber, std::string_view environment) {
    EnvType env;
    if (environment == "desert") {
        env = EnvType::DESERT;
    } else if (environment == "ice") {
        env = EnvType::ICE;
    } else if (environment == "beach") {
        env = EnvType::BEACH;
    } else {
        return false;
    }
    Scenes::Register("TrackViewer", [trackNumber, env](Scene& scene) {
        GameObject& cameraObject = SceneKit::MakeCamera(scene, {0.3f, 0.6f, 0.95f, 1});
        auto& camera = *cameraObject.GetComponent<Camera>();
        // Where the follower will hold it, so the backdrop starts from the first view it sees.
        const RaceCameraRig rig;
        camera.orthographicSize = rig.baseSize;
        const float groundLevelY = rig.baseSize - rig.groundMargin;
        cameraObject.GetTransform().localPosition = {camera.HalfWidth() * rig.aheadShare, groundLevelY, -10};

        const SceneTrack sceneTrack = SceneTrack::Make(scene, camera, env);
        RandomLevelCreator& creator = sceneTrack.creator;
        LevelInfo level;
        level.index = trackNumber;
        const auto [minLength, maxLength] = LevelController::TrackLengthBounds(trackNumber, 0);
        level.trackMinLength = minLength;
        level.trackMaxLength = maxLength;
        creator.SetUp(level, 0, LevelController::Data().extraFlatTerrainPerCC);

        World& world = scene.GetWorld();
        GameObject& bike = world.Instantiate(BikeTemplate::GetPrefab(), {0, BikePhysics::RIDE_HEIGHT, 0});
        bike.AddComponent<BotInput>().SetActive(true);
        creator.SetBikes({Ref<GameObject>(bike)});

        auto& follow = cameraObject.AddComponent<ViewerCamera>();
        follow.bike = bike;
        follow.terrain = sceneTrack.terrain;
        follow.size = rig.baseSize;
        follow.groundMargin = rig.groundMargin;
        follow.aheadShare = rig.aheadShare;
    });
    return true;
}
