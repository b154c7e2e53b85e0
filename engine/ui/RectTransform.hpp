#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/UIRect.hpp"

// The placement of an interface element inside its parent's rectangle. The anchors are fractions
// of the parent's rectangle (equal anchors pin a point, apart they stretch); `anchoredPosition` is
// the pivot's offset from the anchors' reference point; `sizeDelta` is the size beyond the anchors'
// span. The object's local scale scales the element about its pivot, children included.
// Only an image's own rotation is drawn (about its centre); children are laid out unturned.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // Pins the element at one anchor with a size.
    void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 ownPivot = {0.5f, 0.5f});
    // Fills the parent, less the given insets.
    void Stretch(float left = 0, float right = 0, float bottom = 0, float top = 0);

    // This element's rectangle in its parent's frame, given the parent's rectangle in that frame.
    [[nodiscard]] UIRect RectIn(const UIRect& parentRect) const;

    // Results of the canvas's last layout pass.
    // Own rectangle in its own frame (origin at the pivot), unscaled.
    [[nodiscard]] UIRect LocalRect() const { return localRect; }
    // Rectangle on the canvas, scales applied.
    [[nodiscard]] UIRect WorldRect() const;
    [[nodiscard]] Vec2 WorldPivot() const { return worldPivot; }
    [[nodiscard]] Vec2 WorldScale() const { return worldScale; }
    // A canvas point in this element's frame (origin at the pivot, unscaled), and back.
    [[nodiscard]] Vec2 CanvasToLocal(Vec2 canvasPoint) const;
    [[nodiscard]] Vec2 LocalToCanvas(Vec2 localPoint) const;

    // Written by the layout pass.
    void ApplyLayout(const UIRect& ownRect, Vec2 pivotOnCanvas, Vec2 scaleOnCanvas);

private:
    UIRect localRect{-50, -50, 100, 100};
    Vec2 worldPivot{};
    Vec2 worldScale{1, 1};
};
