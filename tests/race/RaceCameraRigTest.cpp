/*
 * Steps a small world of a bike, a ground marker and a camera with its rig, then checks what the
 * view shows. The fixture wires these in SetUp. The tests move the bike by writing its local
 * position, run frames, and read the view's edges back from the camera's position and orthographic
 * size, which is half the view's height.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.hpp"
#include "race/BikePhysics.hpp"
#include "race/CameraTargetGroup.hpp"
#include "race/RaceCameraRig.hpp"
#include "support/WorldFixture.hpp"
#include "track/TrackPieces.hpp"

namespace {

// The top of the farthest backdrop layer above lane 1's ground: the resting view shows sky above it.
constexpr float BACKDROP_TOP = 1300;

class RaceCameraRigTest : public WorldTest {
protected:
    GameObject& bike = world->CreateObject("Bike");
    GameObject& ground = world->CreateObject("Ground");
    GameObject& cameraObject = world->CreateObject("Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    RaceCameraRig* rig = nullptr;

    // Pins the aspect at 16:9 because the half width, and with it BikeAcross, depends on it. The
    // bike is placed and the rig's references are set before a frame runs, so the first step
    // already works on a complete rig.
    void SetUp() override {
        camera.aspectOverride = 16.f / 9.f;
        auto& group = world->CreateObject("Group").AddComponent<CameraTargetGroup>();
        group.AddMember(bike, 1, 0);
        bike.GetTransform().localPosition = {500, BikePhysics::RIDE_HEIGHT, 0};
        rig = &cameraObject.AddComponent<RaceCameraRig>();
        rig->targetGroup = group;
        rig->groundMarker = ground;
    }

    [[nodiscard]] float Top() const { return cameraObject.GetTransform().Position().y + camera.orthographicSize; }
    [[nodiscard]] float Bottom() const { return cameraObject.GetTransform().Position().y - camera.orthographicSize; }
    // The bike's place across the view, 0 the left edge and 1 the right.
    [[nodiscard]] float BikeAcross() const {
        // With a half width of 900 and the camera at x 800, the left edge is -100, so a bike at
        // 500 gives 600 / 1800, a third.
        const float left = cameraObject.GetTransform().Position().x - camera.HalfWidth();
        return (bike.GetTransform().Position().x - left) / (2 * camera.HalfWidth());
    }
};

TEST_F(RaceCameraRigTest, OnTheGroundTheViewShowsGroundTrackBackdropAndSkyWithTheBikeAThirdIn) {
    StepFrames(1);
    EXPECT_LT(Bottom(), 0);
    EXPECT_GT(Top(), BACKDROP_TOP);
    EXPECT_NEAR(BikeAcross(), 1.f / 3, 0.03f);
}

TEST_F(RaceCameraRigTest, AHighBikeStaysInViewBelowTheHudAndTheZoomEasesBack) {
    StepFrames(1);
    const float resting = camera.orthographicSize;
    bike.GetTransform().localPosition.y = 1500;
    StepFrames(120);
    EXPECT_LT(Bottom(), 0) << "the ground stays in view";
    // The bike must keep the HUD's margin below the top edge, with one unit of slack.
    EXPECT_GE(Top() - bike.GetTransform().Position().y, rig->topMargin - 1);
    bike.GetTransform().localPosition.y = BikePhysics::RIDE_HEIGHT;
    StepFrames(1);
    EXPECT_GT(camera.orthographicSize, resting) << "zooms back in gradually, not in one frame";
    StepFrames(600);
    EXPECT_NEAR(camera.orthographicSize, resting, 1);
}

}  // namespace
