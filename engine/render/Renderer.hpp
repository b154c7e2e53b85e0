#pragma once

#include "engine/core/Component.hpp"
#include "engine/render/Camera.hpp"

#include <vector>

class Graphics;

// Something drawn by the world cameras: sprites, world texts, meshes, particles. Drawn in
// increasing `sortingOrder`, then from far (high z) to near, then in the order they were enabled.
class Renderer : public Component {
public:
    int sortingOrder = 0;

    virtual void Draw(const CameraView& view, Graphics& graphics) = 0;

    [[nodiscard]] static const std::vector<Renderer*>& All();
    void OnEnable() override;
    void OnDisable() override;
};
