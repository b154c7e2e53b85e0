/*
 * Sorts the cameras and the renderers once per call, then walks the whole sorted renderer list
 * again for each camera, so every camera draws in the same order.
 */
#include "engine/render/WorldRenderer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Renderer.hpp"

#include <algorithm>
#include <vector>

void WorldRenderer::DrawCameras(Graphics& graphics) {
    std::vector<Camera*> cameras = Camera::All();
    // Stable, so cameras of equal depth keep their order from Camera::All().
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    struct Entry {
        Renderer* renderer;
        float z;
    };
    // Static to reuse its capacity between calls; each call refills it.
    static std::vector<Entry> order;
    order.clear();
    for (Renderer* renderer : Renderer::All()) order.push_back({renderer, renderer->GetTransform().Position().z});
    std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        // Larger z first: z 5 is drawn before z 2, which then covers it.
        return a.z > b.z;
    });

    for (Camera* camera : cameras) {
        if (camera->clearsBackground) graphics.Clear(camera->backgroundColor);
        const CameraView view = camera->View(graphics.Size());
        for (const Entry& entry : order) entry.renderer->Draw(view, graphics);
    }
}
