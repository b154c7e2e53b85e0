/*
 * Holds a rectangle as its lower left corner plus a size, and derives edges, centre, hit tests and
 * overlaps from those four numbers.
 */
#pragma once

#include "engine/core/Math.hpp"

// An axis-aligned rectangle in canvas units, y up.
struct UIRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr bool operator==(const UIRect&) const = default;
    [[nodiscard]] constexpr float XMax() const { return x + width; }
    [[nodiscard]] constexpr float YMax() const { return y + height; }
    [[nodiscard]] constexpr Vec2 Min() const { return {x, y}; }
    [[nodiscard]] constexpr Vec2 Max() const { return {x + width, y + height}; }
    [[nodiscard]] constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    [[nodiscard]] constexpr bool Contains(Vec2 point) const {
        // All four edges count as inside, so two touching rectangles both contain a point on their
        // shared edge.
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    [[nodiscard]] UIRect Intersect(const UIRect& other) const {
        // Spans 0..10 and 20..30 give left 20 and right 10; the clamp below turns that into width
        // 0, not -10.
        const float left = std::max(x, other.x), bottom = std::max(y, other.y);
        const float right = std::min(XMax(), other.XMax()), top = std::min(YMax(), other.YMax());
        return {left, bottom, std::max(0.f, right - left), std::max(0.f, top - bottom)};
    }
};
