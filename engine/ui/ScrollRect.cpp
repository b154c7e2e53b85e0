/*
 * Scrolls by changing the content's anchored position. Drag and wheel both move the content freely
 * first, then call Clamp, which reads the position as a 0..1 fraction and writes it back. All
 * measuring is done in the view's own frame, from its rectangle of the last layout pass.
 */
#include "engine/ui/ScrollRect.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {

struct Extents {
    UIRect view;
    UIRect content;
};

Extents Measure(const RectTransform& viewRect, const RectTransform& contentRect) {
    const UIRect view = viewRect.LocalRect();
    return {view, contentRect.RectIn(view)};
}

// A view from -100, 200 wide, over content from -150, 300 wide, has range 100 and reads 0.5.
// Content that fits reads 0, which also avoids dividing by zero.
float AxisPosition(float viewMin, float viewSize, float contentMin, float contentSize) {
    const float range = contentSize - viewSize;
    return range > 0 ? Math::Clamp01((viewMin - contentMin) / range) : 0.f;
}

}  // namespace

Vec2 ScrollRect::NormalizedPosition() const {
    const auto* view = Object().GetComponent<RectTransform>();
    if (!view || !content) return {};
    const Extents e = Measure(*view, *content);
    return {AxisPosition(e.view.x, e.view.width, e.content.x, e.content.width),
            AxisPosition(e.view.y, e.view.height, e.content.y, e.content.height)};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    const auto* view = Object().GetComponent<RectTransform>();
    if (!view || !content) return;
    const Extents e = Measure(*view, *content);
    const float rangeX = std::max(0.f, e.content.width - e.view.width);
    const float rangeY = std::max(0.f, e.content.height - e.view.height);
    // Shifts by the gap between the wanted and present edge, so anchors and pivot need no separate
    // handling.
    content->anchoredPosition.x += (e.view.x - Math::Clamp01(position.x) * rangeX) - e.content.x;
    content->anchoredPosition.y += (e.view.y - Math::Clamp01(position.y) * rangeY) - e.content.y;
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    if (!content) return;
    const Vec2 scale =
        Object().GetComponent<RectTransform>() ? Object().GetComponent<RectTransform>()->WorldScale() : Vec2{1, 1};
    // The pointer moves in canvas units: at scale 0.5, a delta of 10 moves the content 20.
    if (horizontal && scale.x != 0) content->anchoredPosition.x += event.canvasDelta.x / scale.x;
    if (vertical && scale.y != 0) content->anchoredPosition.y += event.canvasDelta.y / scale.y;
    Clamp();
}

void ScrollRect::OnScroll(float notches) {
    if (!content || !vertical) return;
    content->anchoredPosition.y -= notches * wheelStep;
    Clamp();
}

// Reading limits the fraction to 0..1, so writing it back pulls an overshoot to the edge. Both
// axes are written, even one that does not scroll.
void ScrollRect::Clamp() {
    const Vec2 position = NormalizedPosition();
    SetNormalizedPosition(position);
}
