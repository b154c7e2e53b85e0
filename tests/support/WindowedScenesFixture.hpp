#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Window.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/WorldRenderer.hpp"
#include "engine/ui/CanvasRenderer.hpp"
#include "support/GameScenesFixture.hpp"
#include "support/ScopedEnv.hpp"

// The game's scenes as the game builds them, with a small window on SDL's offscreen driver to draw in.
class WindowedScenesTest : public GameScenesTest {
protected:
    ScopedEnv videoDriver{"SDL_VIDEODRIVER", std::string("offscreen")};
    std::unique_ptr<Window> window;

    void SetUp() override {
        GameScenesTest::SetUp();
        std::string error;
        WindowSettings settings;
        settings.width = 640;
        settings.height = 360;
        window = Window::Open(settings, error);
        ASSERT_TRUE(window) << error;
    }

    // Begins a frame and draws the scene into it as the window loop does: the cameras, then the
    // canvases, over the main camera's background. The caller reads, presents or ends the frame.
    Graphics& DrawScene() {
        Graphics& graphics = window->GetGraphics();
        graphics.BeginFrame();
        const Camera* camera = Camera::Main();
        graphics.Clear(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
        WorldRenderer::DrawCameras(graphics);
        CanvasRenderer::DrawAll(graphics);
        return graphics;
    }

    void TearDown() override {
        GameScenesTest::TearDown();
        window.reset();
    }
};
