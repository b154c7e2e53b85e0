#pragma once

#include "engine/core/Component.hpp"

// Keeps its sprite covering the main camera's whole view, whatever the window's shape, by scaling
// it evenly; the overflow goes off the sides or the top and bottom.
class CameraBackdrop : public Component {
public:
    void LateUpdate() override;
};
