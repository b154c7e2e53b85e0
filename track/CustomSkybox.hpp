#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class Camera;
class MeshRenderer;

// The sky: a tall quad shaded from a bottom to a top colour, kept a tenth wider than the view and
// centred on the camera. Its colours are pushed to the mesh whenever they change, so a cross-fade
// that lowers their alpha shows at once.
class CustomSkybox : public Component {
public:
    static constexpr float WIDTH_MARGIN = 1.1f;

    Ref<Camera> cam;
    Color bottomColor{1, 0, 0, 1};
    Color topColor{0, 0, 1, 1};

    void Start() override;
    void LateUpdate() override;

    void SetColors(Color bottom, Color top);
    // Both colours' alpha, for the environment cross-fade.
    void SetAlpha(float alpha);
    void ApplyColors();
};
