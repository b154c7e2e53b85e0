#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/WorldRenderer.hpp"
#include "engine/ui/CanvasRenderer.hpp"
#include "support/OffscreenWindow.hpp"

namespace {

// A camera and one sprite whose picture only the scene holds, so unloading the scene frees it.
void BuildPictureScene(Scene& scene, uint8_t red) {
    auto& camera = scene.CreateObject("camera").AddComponent<Camera>();
    camera.orthographicSize = 90;
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 8 * 8; ++i) rgba.insert(rgba.end(), {red, 0, 0, 255});
    Sprite sprite;
    sprite.texture = Texture::FromPixels("scene-picture", 8, 8, rgba);
    GameObject& object = scene.CreateObject("picture");
    object.GetTransform().localScale = {10, 10, 1};
    object.AddComponent<SpriteRenderer>(std::move(sprite));
}

using SceneChangeDrawingTest = OffscreenWindowTest;

// The window loop draws during the frame and sends the frame after it, when the old scene is
// already gone; what it drew must still be there to send.
TEST_F(SceneChangeDrawingTest, AFrameDrawnJustBeforeASceneChangeIsSentWithNoFreedTexture) {
    Scenes::Register("PictureA", [](Scene& scene) { BuildPictureScene(scene, 255); });
    Scenes::Register("PictureB", [](Scene& scene) { BuildPictureScene(scene, 128); });
    World world;
    Graphics& graphics = window->GetGraphics();
    world.onDraw.Add([&] {
        // Every frame is sent, as in a race where something always moves.
        graphics.ForceRedraw();
        graphics.BeginFrame();
        WorldRenderer::DrawCameras(graphics);
        CanvasRenderer::DrawAll(graphics);
    });
    const auto frame = [&] {
        world.Step(1.f / 60.f);
        static_cast<void>(window->Present());
    };

    world.LoadSceneAsync("PictureA");
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_EQ(world.ActiveScene().Name(), "PictureA");
    world.LoadSceneAsync("PictureB");
    for (int i = 0; i < 3 && (world.IsLoadingScene() || i == 0); ++i) frame();
    frame();
    ASSERT_EQ(world.ActiveScene().Name(), "PictureB");

    EXPECT_EQ(graphics.FailedDraws(), 0) << "a frame was sent naming a texture freed before it went out";
    world.Quit();
}

}  // namespace
