#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"

class Image;

// The settings switch of the best-run ghost: a tick while it rides along, a cross while it does not.
class GhostSwitch : public Component {
public:
    Ref<Image> badge;
    Sprite onSprite;
    Sprite offSprite;

    void OnEnable() override { Refresh(); }
    void Toggle();
    void Refresh();
};
