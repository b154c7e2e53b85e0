/*
 * Each late update scales the sprite evenly until it covers the camera's view, tells its texture
 * the largest size needed on screen, and centres it on the camera at its own depth.
 */
#include "screens/CameraBackdrop.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/SpriteRenderer.hpp"

#include <algorithm>

void CameraBackdrop::LateUpdate() {
    const Camera* camera = Camera::Main();
    const auto* renderer = Object().GetComponent<SpriteRenderer>();
    if (!camera || !renderer) return;
    const Vec2 size = renderer->sprite.Size();
    if (size.x <= 0 || size.y <= 0) return;
    // The larger ratio fills both axes: a 16 by 10 view over an 8 by 4 sprite gives max(2, 2.5) =
    // 2.5, so the sprite spans 20 by 10.
    const float cover = std::max(2 * camera->HalfWidth() / size.x, 2 * camera->orthographicSize / size.y);
    GetTransform().localScale = {cover, cover, 1};
    // It is never shown larger than this window needs, so it need not be uploaded larger.
    const PixelRect region = renderer->sprite.Region();
    if (renderer->sprite.IsValid() && region.width > 0 && camera->orthographicSize > 0) {
        const float screenPixelsPerUnit = Graphics::ScreenSize().y / (2 * camera->orthographicSize);
        renderer->sprite.texture->ShowAtMost(size.x * cover * screenPixelsPerUnit / static_cast<float>(region.width));
    }
    const Vec3 at = camera->GetTransform().Position();
    GetTransform().localPosition = {at.x, at.y, GetTransform().localPosition.z};
}
