#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Window.hpp"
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

    void TearDown() override {
        GameScenesTest::TearDown();
        window.reset();
    }
};
