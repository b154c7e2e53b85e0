#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class SpriteRenderer;

// The loading icon in the bottom-right corner of a camera centred on the origin. An authored
// non-zero `botRightPos` leaves the icon where it was placed.
class LoadingIcon : public Component {
public:
    Vec2 botRightPos{};
    Ref<SpriteRenderer> sprite;
    // Authored with the icon; not used by the code.
    Ref<SpriteRenderer> parent;

    void Awake() override;
};
