#pragma once

#include <cstddef>
#include <vector>

// An axis-aligned box of screen pixels in floats (origin top-left, y down); empty unless
// left < right and top < bottom.
struct PixelBox {
    float left = 0, top = 0, right = 0, bottom = 0;

    [[nodiscard]] bool IsEmpty() const { return !(left < right && top < bottom); }
    [[nodiscard]] float Area() const { return IsEmpty() ? 0.f : (right - left) * (bottom - top); }
    [[nodiscard]] bool Overlaps(const PixelBox& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    [[nodiscard]] bool Contains(const PixelBox& other) const {
        return left <= other.left && other.right <= right && top <= other.top && other.bottom <= bottom;
    }
    [[nodiscard]] PixelBox Intersect(const PixelBox& other) const;
    bool operator==(const PixelBox&) const = default;
};

// What opaque rectangles drawn later in a frame paint over. A software driver shades every pixel
// of every draw, so the parts of earlier draws they hide can be left out. Edges are kept exactly
// as given: a piece cut along a cover's edge and the cover itself share that edge, so the driver's
// fill rule gives every pixel to exactly one of them, as it did before the cut.
class OpaqueCover {
public:
    void Clear() { rects.clear(); }
    // Covers smaller than MIN_AREA are not kept: what they could save costs more to find.
    void Add(const PixelBox& rect);
    [[nodiscard]] bool IsEmpty() const { return rects.empty(); }
    [[nodiscard]] const std::vector<PixelBox>& Rects() const { return rects; }
    // Appends to `out` the parts of `rect` no cover hides, as non-overlapping rectangles (none
    // when it is hidden whole, `rect` itself when nothing overlaps it).
    void Uncovered(const PixelBox& rect, std::vector<PixelBox>& out) const;

    static constexpr float MIN_AREA = 32.f * 32.f;
    // Past this many, a new cover replaces the smallest one if it is larger.
    static constexpr size_t MAX_RECTS = 48;

private:
    std::vector<PixelBox> rects;
    // Working space, kept so a frame does not allocate.
    mutable std::vector<PixelBox> overlapping;
    mutable std::vector<float> edges;
    mutable std::vector<PixelBox> spans;
    mutable std::vector<PixelBox> open;
};
