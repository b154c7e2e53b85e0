/*
 * Boxes the sprites' world corners and keeps the first non-zero result, so later changes of scale
 * do not alter it.
 */
#include "track/TemplateSize.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace {

void Grow(const SpriteRenderer& renderer, Vec2& low, Vec2& high) {
    for (const Vec2& corner : renderer.WorldCorners()) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
}

}  // namespace

Vec2 TemplateSize::Size() {
    if (size != Vec2{}) return size;
    // Inverted limits, so the first corner replaces both; if no sprite is found, high stays below
    // low and the check at the end catches it.
    Vec2 low{99999, 99999};
    Vec2 high{-99999, -99999};
    const GameObject& object = Object();
    if (object.ChildCount() == 0) {
        if (const auto* own = object.GetComponent<SpriteRenderer>()) Grow(*own, low, high);
    } else {
        for (size_t i = 0; i < object.ChildCount(); ++i) {
            if (const auto* child = object.Child(i).GetComponent<SpriteRenderer>()) Grow(*child, low, high);
        }
    }
    // Nothing to measure leaves the size at zero, to be measured again later.
    if (high.x < low.x) return size;
    size = high - low;
    return size;
}
