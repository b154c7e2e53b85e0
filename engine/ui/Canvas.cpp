/*
 * Converts between window pixels and canvas units, and places the object tree below a canvas. The
 * conversions and Rect derive from ScreenSize and ScaleFactor, which are worked out again at each
 * call, so a new window size or override counts from the next call. Layout starts from Rect and
 * recurses through LayoutChildren, parents before children, because a child's rectangle is
 * computed from its parent's finished frame.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/ActiveList.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

float Canvas::ScaleFor(Vec2 screenSize, Vec2 reference, float match) {
    // A size with an empty side falls back to scale 1, which keeps the logarithms finite and gives
    // Rect and ScreenToCanvas a divisor other than zero.
    if (reference.x <= 0 || reference.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
    const float byWidth = std::log2(screenSize.x / reference.x);
    const float byHeight = std::log2(screenSize.y / reference.y);
    // Blending logarithms lets opposite ratios cancel: twice the reference width and half its
    // height at match 0.5 give 1 and -1, a blend of 0 and a scale of 1, where a plain average
    // would give 1.25.
    return std::exp2(Math::Lerp(byWidth, byHeight, Math::Clamp01(match)));
}

float Canvas::ExpandScaleFor(Vec2 screenSize, Vec2 reference) {
    if (reference.x <= 0 || reference.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
    return std::min(screenSize.x / reference.x, screenSize.y / reference.y);
}

const std::vector<Canvas*>& Canvas::All() { return ActiveList<Canvas>::Items(); }

void Canvas::SetScreenSize(Vec2 pixels) { screenSizeOverride = pixels; }

Vec2 Canvas::ScreenSize() const {
    // The override needs both sides above zero, so setting {0, 0} goes back to the window's size.
    if (screenSizeOverride.x > 0 && screenSizeOverride.y > 0) return screenSizeOverride;
    return Graphics::ScreenSize();
}

float Canvas::ScaleFactor() const {
    return expandsToFit ? ExpandScaleFor(ScreenSize(), referenceResolution)
                        : ScaleFor(ScreenSize(), referenceResolution, matchWidthOrHeight);
}

UIRect Canvas::Rect() const {
    const Vec2 screen = ScreenSize();
    const float scale = ScaleFactor();
    return {0, 0, screen.x / scale, screen.y / scale};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screenPixels) const {
    const float scale = ScaleFactor();
    return {screenPixels.x / scale, (ScreenSize().y - screenPixels.y) / scale};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) const {
    const float scale = ScaleFactor();
    return {canvasPoint.x * scale, ScreenSize().y - canvasPoint.y * scale};
}

void Canvas::Layout(bool includeInactive) {
    const UIRect rect = Rect();
    if (auto* own = Object().GetComponent<RectTransform>()) own->ApplyLayout(rect, {0, 0}, {1, 1});
    LayoutChildren(Object(), rect, {0, 0}, {1, 1}, includeInactive);
}

// Each element's frame has its origin at its pivot; a child is placed in its parent's frame and
// carried onto the canvas by the parent's pivot and accumulated scale.
void Canvas::LayoutChildren(GameObject& object, const UIRect& frameRect, Vec2 pivotOnCanvas, Vec2 scaleOnCanvas,
                            bool includeInactive) {
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        if (!child.ActiveSelf() && !includeInactive) continue;
        auto* rect = child.GetComponent<RectTransform>();
        if (!rect) {
            // An object without a rect transform passes its parent's frame straight on, so its own
            // position and scale have no effect on the children.
            LayoutChildren(child, frameRect, pivotOnCanvas, scaleOnCanvas, includeInactive);
            continue;
        }
        // A grid places its cells (and may resize itself) before it is placed.
        if (auto* grid = child.GetComponent<GridLayoutGroup>(); grid && grid->IsEnabled()) grid->Arrange(frameRect);
        const UIRect placed = rect->RectIn(frameRect);
        const Vec2 pivotInFrame{placed.x + placed.width * rect->pivot.x, placed.y + placed.height * rect->pivot.y};
        const Vec3 localScale = child.GetTransform().localScale;
        const Vec2 childScale{scaleOnCanvas.x * localScale.x, scaleOnCanvas.y * localScale.y};
        // The offset is scaled by the parent's accumulated scale, not the child's own: with the
        // parent's pivot at 100, scale 2 and an offset of 30, the child's pivot lands at 160.
        const Vec2 childPivot{pivotOnCanvas.x + pivotInFrame.x * scaleOnCanvas.x,
                              pivotOnCanvas.y + pivotInFrame.y * scaleOnCanvas.y};
        const UIRect own{placed.x - pivotInFrame.x, placed.y - pivotInFrame.y, placed.width, placed.height};
        rect->ApplyLayout(own, childPivot, childScale);
        LayoutChildren(child, own, childPivot, childScale, includeInactive);
    }
}

void Canvas::OnEnable() { ActiveList<Canvas>::Add(this); }
void Canvas::OnDisable() { ActiveList<Canvas>::Remove(this); }
