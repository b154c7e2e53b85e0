#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <vector>

// How one camera maps world units to screen pixels (origin top-left, y down).
struct CameraView {
    Vec2 center{};
    // Screen pixels per world unit.
    float scale = 1;
    Vec2 screenSize{1280, 720};

    [[nodiscard]] Vec2 ToScreen(Vec2 world) const {
        return {(world.x - center.x) * scale + screenSize.x * 0.5f, screenSize.y * 0.5f - (world.y - center.y) * scale};
    }
    [[nodiscard]] Vec2 ToWorld(Vec2 screen) const {
        return {(screen.x - screenSize.x * 0.5f) / scale + center.x,
                (screenSize.y * 0.5f - screen.y) / scale + center.y};
    }
};

// An orthographic camera looking along +z at its object's x and y. `orthographicSize` is half the
// visible height in world units; the width follows the window's aspect.
class Camera : public Component {
public:
    float orthographicSize = 360;
    Color backgroundColor{0.19f, 0.55f, 0.9f, 1};
    bool clearsBackground = true;
    // Cameras draw in increasing depth; a later one draws over an earlier one.
    float depth = 0;
    // Width over height; 0 follows the window (16:9 when there is none).
    float aspectOverride = 0;

    // The main camera: the first enabled one tagged "MainCamera", else the first enabled one.
    [[nodiscard]] static Camera* Main();
    [[nodiscard]] static const std::vector<Camera*>& All();

    [[nodiscard]] float Aspect() const;
    [[nodiscard]] float HalfWidth() const { return orthographicSize * Aspect(); }
    [[nodiscard]] CameraView View(Vec2 screenSize) const;

    void OnEnable() override;
    void OnDisable() override;
};
