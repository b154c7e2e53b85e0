/*
 * Keeps a short list of opaque rectangles and cuts other rectangles down to what that list leaves
 * visible. Add merges and limits the list; Uncovered only reads it, but works in buffers stored in
 * the object, so two calls on one object must not overlap. Dropping a cover costs only savings,
 * while claiming a pixel no added rectangle covers would leave a hole, so merges must be exact.
 */
#include "engine/render/OpaqueCover.hpp"

#include <algorithm>

PixelBox PixelBox::Intersect(const PixelBox& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

void OpaqueCover::Add(const PixelBox& rect) {
    if (rect.Area() < MIN_AREA) return;
    for (const PixelBox& kept : rects) {
        if (kept.Contains(rect)) return;
    }
    PixelBox grown = rect;
    // Tiles side by side (a row of ground pieces) become one cover, which can then hide what
    // spans several of them. A merge can make another possible, so look again after each.
    for (bool isMerged = true; isMerged;) {
        isMerged = false;
        for (auto it = rects.begin(); it != rects.end(); ++it) {
            // Equal top and bottom plus touching sides make the union an exact rectangle: 0..100
            // and 100..200 in the same rows become 0..200.
            const bool isSameRow = it->top == grown.top && it->bottom == grown.bottom &&
                                   it->left <= grown.right && grown.left <= it->right;
            const bool isSameColumn = it->left == grown.left && it->right == grown.right &&
                                      it->top <= grown.bottom && grown.top <= it->bottom;
            if (isSameRow || isSameColumn || grown.Contains(*it)) {
                grown = {std::min(grown.left, it->left), std::min(grown.top, it->top),
                         std::max(grown.right, it->right), std::max(grown.bottom, it->bottom)};
                // Erasing invalidates the iterator, so the scan starts over with the larger box.
                rects.erase(it);
                isMerged = true;
                break;
            }
        }
    }
    if (rects.size() < MAX_RECTS) {
        rects.push_back(grown);
        return;
    }
    const auto smallest = std::ranges::min_element(rects, {}, &PixelBox::Area);
    if (smallest->Area() < grown.Area()) *smallest = grown;
}

// `rect` must not be an element of `out`: appending can move the elements while `rect` is still
// being read.
void OpaqueCover::Uncovered(const PixelBox& rect, std::vector<PixelBox>& out) const {
    if (rect.IsEmpty()) return;
    overlapping.clear();
    for (const PixelBox& cover : rects) {
        if (cover.Contains(rect)) return;
        if (cover.Overlaps(rect)) overlapping.push_back(cover.Intersect(rect));
    }
    if (overlapping.empty()) {
        out.push_back(rect);
        return;
    }
    // Bands between the covers' top and bottom edges; in each, the stretches no cover spans.
    // A stretch with the same sides as one in the band above continues it.
    edges.assign({rect.top, rect.bottom});
    for (const PixelBox& cover : overlapping) {
        edges.push_back(cover.top);
        edges.push_back(cover.bottom);
    }
    std::ranges::sort(edges);
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    open.clear();
    const auto closeBand = [&](float bandTop) {
        // Stretches that did not reach this band are finished.
        std::erase_if(open, [&](const PixelBox& piece) {
            if (piece.bottom == bandTop) return false;
            out.push_back(piece);
            return true;
        });
    };
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const float top = edges[i], bottom = edges[i + 1];
        spans.clear();
        for (const PixelBox& cover : overlapping) {
            // Every cover's edges are band edges, so a cover spans a band fully or not at all.
            if (cover.top <= top && bottom <= cover.bottom) spans.push_back(cover);
        }
        std::ranges::sort(spans, {}, &PixelBox::left);
        const auto keep = [&](float left, float right) {
            if (!(left < right)) return;
            const auto above = std::ranges::find_if(open, [&](const PixelBox& piece) {
                return piece.left == left && piece.right == right && piece.bottom == top;
            });
            if (above != open.end()) {
                above->bottom = bottom;
            } else {
                open.push_back({left, top, right, bottom});
            }
        };
        float x = rect.left;
        for (const PixelBox& span : spans) {
            keep(x, span.left);
            // The maximum keeps a cover nested in an earlier one from moving x back: after 10..50,
            // a span 20..30 leaves x at 50.
            x = std::max(x, span.right);
        }
        keep(x, rect.right);
        // Runs after the band's stretches are kept, since those continued now end at `bottom` and
        // must stay open.
        closeBand(bottom);
    }
    out.insert(out.end(), open.begin(), open.end());
}
