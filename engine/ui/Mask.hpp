#pragma once

#include "engine/core/Component.hpp"

// Clips its object's branch to its rect transform, for drawing and for pointer events.
class Mask : public Component {
public:
    // Whether the mask's own image is drawn.
    bool showMaskGraphic = true;
};
