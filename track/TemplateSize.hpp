#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

// The size of a backdrop layer's copy, measured once from its pictures: its own sprite, or the
// box around its direct children's sprites when it has children.
class TemplateSize : public Component {
public:
    [[nodiscard]] Vec2 Size();

private:
    Vec2 size{};
};
