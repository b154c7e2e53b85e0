/*
 * Draws the sky as a quad with coloured corners that follows the camera sideways and is stretched
 * to cover its width. Start finds the camera and paints the quad, LateUpdate refits it every
 * frame, and the colour setters store their values and have ApplyColors copy them into the mesh.
 */
#include "track/CustomSkybox.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/core/Wiring.hpp"

namespace {

constexpr std::string_view OWNER = "CustomSkybox";

}  // namespace

void CustomSkybox::Start() {
    if (!cam) cam = Camera::Main();
    ApplyColors();
    // Anything the quad does not cover then shows the sky's top colour.
    if (Camera* camera = Wiring::Required(cam, OWNER, "cam")) camera->backgroundColor = topColor;
    LateUpdate();
}

void CustomSkybox::LateUpdate() {
    const Camera* camera = cam.Get();
    if (!camera) return;
    Transform& transform = GetTransform();
    // orthographicSize is half the view's height, so a size of 5 at an aspect of 1.6 gives a width
    // of 16 before the margin.
    transform.localScale.x = 2 * camera->orthographicSize * camera->Aspect() * WIDTH_MARGIN;
    Vec3 position = transform.Position();
    position.x = camera->GetTransform().Position().x;
    transform.SetPosition(position);
}

void CustomSkybox::SetColors(Color bottom, Color top) {
    bottomColor = bottom;
    topColor = top;
    ApplyColors();
}

void CustomSkybox::SetAlpha(float alpha) {
    // Replaces the alpha of both colours, and a later SetColors replaces it in turn.
    bottomColor.a = alpha;
    topColor.a = alpha;
    ApplyColors();
}

void CustomSkybox::ApplyColors() {
    auto* mesh = Object().GetComponent<MeshRenderer>();
    if (!mesh || mesh->vertices.size() < 4) return;
    // The authored quad's corners in order: bottom-left, top-left, bottom-right, top-right.
    mesh->vertices[0].color = bottomColor;
    mesh->vertices[1].color = topColor;
    mesh->vertices[2].color = bottomColor;
    mesh->vertices[3].color = topColor;
}
