/*
 * Keeps a sprite in the camera view's top-right corner and sets its opacity by how far the view
 * has grown since Start.
 */
#include "track/Lensflare.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/core/Wiring.hpp"

namespace {

constexpr std::string_view OWNER = "Lensflare";

}  // namespace

void Lensflare::Start() {
    if (!cam) cam = Camera::Main();
    spriteRenderer = Object().GetComponent<SpriteRenderer>();
    const Camera* camera = Wiring::Required(cam, OWNER, "cam");
    if (!camera) return;
    startCamSize = {camera->orthographicSize * camera->Aspect(), camera->orthographicSize, 0};
    if (const SpriteRenderer* renderer = spriteRenderer.Get()) spriteSize = Vec3{renderer->Extents() * 2.f};
    // Set before the first FixedUpdate, so that the lead starts at zero.
    lastCamPos = camera->GetTransform().Position();
    FixedUpdate();
}

void Lensflare::FixedUpdate() {
    const Camera* camera = cam.Get();
    if (!camera) return;
    const Vec3 camPosition = camera->GetTransform().Position();
    const float size = camera->orthographicSize;
    // Half the sprite's size is taken off so that its edges, not its centre, meet the corner. A
    // camera step of 10 units adds a lead of 15.
    GetTransform().SetPosition(camPosition + Vec3{size * camera->Aspect(), size, 20} -
                               Vec3{spriteSize.x * 0.5f, spriteSize.y * 0.5f, 0} + (camPosition - lastCamPos) * LEAD);
    if (SpriteRenderer* renderer = spriteRenderer.Get()) {
        // With a starting size of 1000, a size of 1750 gives 0.5; at or below 1000 the flare is
        // invisible.
        renderer->opacity = Math::Clamp01((size - startCamSize.y) / FULL_SHOW_EXTRA_HEIGHT);
    }
    lastCamPos = camPosition;
}
