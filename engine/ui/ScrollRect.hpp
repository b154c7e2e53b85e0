#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerHandler.hpp"

class RectTransform;

// A view that the pointer drags its content through. The view is this object's rect (give it a
// Mask to clip); `content` must be a direct child. The content stops at its edges (no elastic
// overshoot, no fling).
class ScrollRect : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    // Canvas units the content moves for one notch of the mouse wheel.
    float wheelStep = 60;

    // 0..1 along each axis: x 0 shows the content's left end, y 0 its bottom end. An axis where the
    // content fits inside the view reads 0.
    [[nodiscard]] Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);

    [[nodiscard]] bool TakesDrags() const override { return true; }
    void OnDrag(const PointerEvent& event) override;
    // Up shows what lies above; a view that only scrolls sideways leaves the wheel alone.
    void OnScroll(float notches) override;

private:
    // Keeps the content covering the view where it is larger, and at its start where it is smaller.
    void Clamp();
};
