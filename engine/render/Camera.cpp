/*
 * Tracks enabled cameras in a shared list, picks the main one from it, and builds the view that
 * maps world units to pixels.
 */
#include "engine/render/Camera.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/ActiveList.hpp"
#include "engine/render/Graphics.hpp"

namespace {
constexpr float DEFAULT_ASPECT = 16.f / 9.f;
}  // namespace

Camera* Camera::Main() {
    const auto& cameras = ActiveList<Camera>::Items();
    for (Camera* camera : cameras) {
        if (camera->Object().CompareTag("MainCamera")) return camera;
    }
    // Null when no camera is enabled, so callers must check.
    return cameras.empty() ? nullptr : cameras.front();
}

const std::vector<Camera*>& Camera::All() { return ActiveList<Camera>::Items(); }

float Camera::Aspect() const {
    if (aspectOverride > 0) return aspectOverride;
    const Vec2 screen = Graphics::ScreenSize();
    return screen.x > 0 && screen.y > 0 ? screen.x / screen.y : DEFAULT_ASPECT;
}

CameraView Camera::View(Vec2 screenSize) const {
    CameraView view;
    view.center = GetTransform().Position().XY();
    view.screenSize = screenSize;
    // A 720 pixel high screen with a half height of 360 gives 1 pixel per unit; a size of 0 or
    // less also gives 1, avoiding a division by zero.
    view.scale = orthographicSize > 0 ? screenSize.y / (2 * orthographicSize) : 1;
    return view;
}

void Camera::OnEnable() { ActiveList<Camera>::Add(this); }
void Camera::OnDisable() { ActiveList<Camera>::Remove(this); }
