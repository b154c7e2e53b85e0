#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class Camera;
class SpriteRenderer;

// The sun's flare, pinned to the view's top-right corner, running a little ahead of the camera's
// motion and showing more as the camera zooms out.
class Lensflare : public Component {
public:
    // The view must grow this much taller than at the start for the flare to show fully.
    static constexpr float FULL_SHOW_EXTRA_HEIGHT = 1500;
    static constexpr float LEAD = 1.5f;

    Ref<Camera> cam;

    void Start() override;
    void FixedUpdate() override;

private:
    Ref<SpriteRenderer> spriteRenderer;
    Vec3 startCamSize{};
    Vec3 spriteSize{};
    Vec3 lastCamPos{};
};
