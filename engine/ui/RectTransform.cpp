/*
 * Converts anchors, pivot, offset and size into rectangles. RectIn works from the current public
 * fields, while WorldRect and the point conversions use what ApplyLayout last stored, so a changed
 * anchor or size reaches them only after the next layout.
 */
#include "engine/ui/RectTransform.hpp"

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 ownPivot) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = ownPivot;
}

void RectTransform::Stretch(float left, float right, float bottom, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Insets of 10 left and 30 right in a 200 wide parent give a sizeDelta of -40 and an offset of
    // -10, which RectIn turns into x 10 and width 160.
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

UIRect RectTransform::RectIn(const UIRect& parentRect) const {
    const float anchorLeft = parentRect.x + parentRect.width * anchorMin.x;
    const float anchorRight = parentRect.x + parentRect.width * anchorMax.x;
    const float anchorBottom = parentRect.y + parentRect.height * anchorMin.y;
    const float anchorTop = parentRect.y + parentRect.height * anchorMax.y;
    const float width = anchorRight - anchorLeft + sizeDelta.x;
    const float height = anchorTop - anchorBottom + sizeDelta.y;
    // The reference point lies between the anchors at the pivot's fraction; when they coincide it
    // is the anchor itself.
    const float pivotX = anchorLeft + (anchorRight - anchorLeft) * pivot.x + anchoredPosition.x;
    const float pivotY = anchorBottom + (anchorTop - anchorBottom) * pivot.y + anchoredPosition.y;
    return {pivotX - width * pivot.x, pivotY - height * pivot.y, width, height};
}

UIRect RectTransform::WorldRect() const {
    const Vec2 low = LocalToCanvas(localRect.Min());
    const Vec2 high = LocalToCanvas(localRect.Max());
    // A negative scale swaps the corners, so they are sorted again to keep the size from going
    // negative.
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x), std::abs(high.y - low.y)};
}

Vec2 RectTransform::CanvasToLocal(Vec2 canvasPoint) const {
    // An element scaled to zero has no inverse; the coordinate falls back to the pivot.
    auto divide = [](float value, float by) { return by != 0 ? value / by : 0.f; };
    return {divide(canvasPoint.x - worldPivot.x, worldScale.x), divide(canvasPoint.y - worldPivot.y, worldScale.y)};
}

Vec2 RectTransform::LocalToCanvas(Vec2 localPoint) const {
    return {worldPivot.x + localPoint.x * worldScale.x, worldPivot.y + localPoint.y * worldScale.y};
}

void RectTransform::ApplyLayout(const UIRect& ownRect, Vec2 pivotOnCanvas, Vec2 scaleOnCanvas) {
    localRect = ownRect;
    worldPivot = pivotOnCanvas;
    worldScale = scaleOnCanvas;
}
