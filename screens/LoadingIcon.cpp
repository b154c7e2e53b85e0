/*
 * Tucks the sprite into the corner once, on waking, using half-sizes of view and sprite.
 */
#include "screens/LoadingIcon.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"

void LoadingIcon::Awake() {
    sprite = Object().GetComponent<SpriteRenderer>();
    if (!(botRightPos == Vec2{})) return;
    const Camera* camera = Camera::Main();
    if (!camera || !sprite) return;
    const float h = camera->orthographicSize;
    const float w = h * camera->Aspect();
    const Vec2 extents = sprite->Extents();
    // Half-height 5, aspect 1.6 and extents of 1 give (6.85, -3.5).
    botRightPos = {w - 1.15f * extents.x, 1.5f * extents.y - h};
    GetTransform().SetPosition({botRightPos.x, botRightPos.y, 0});
}
