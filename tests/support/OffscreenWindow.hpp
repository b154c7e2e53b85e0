#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Window.hpp"
#include "support/ScopedEnv.hpp"

// A real window on SDL's offscreen video driver: drawing and read-back with no display server.
class OffscreenWindowTest : public ::testing::Test {
protected:
    ScopedEnv videoDriver{"SDL_VIDEODRIVER", std::string("offscreen")};
    std::unique_ptr<Window> window;

    void SetUp() override {
        std::string error;
        WindowSettings settings;
        settings.width = 320;
        settings.height = 180;
        window = Window::Open(settings, error);
        ASSERT_TRUE(window) << "the offscreen driver should always open: " << error;
    }
};
