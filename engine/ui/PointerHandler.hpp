#pragma once

#include "engine/core/Math.hpp"

// Where the pointer is, for an interface handler.
struct PointerEvent {
    // Window pixels, y down.
    Vec2 screenPosition{};
    // Canvas units, y up.
    Vec2 canvasPosition{};
    // Movement since the last event, canvas units.
    Vec2 canvasDelta{};
};

// An interface component that takes pointer events. Events bubble from the element hit up its
// parents to the first handler that takes that kind: presses and clicks, or drags.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    [[nodiscard]] virtual bool TakesPresses() const { return false; }
    [[nodiscard]] virtual bool TakesDrags() const { return false; }
    // Keeps the keyboard focus once pressed (text fields), until another element is pressed.
    [[nodiscard]] virtual bool TakesFocus() const { return false; }

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // Released over the element it went down on, without a drag in between.
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // The mouse wheel turned over the element (a handler that takes drags): notches, positive up.
    virtual void OnScroll(float) {}
    virtual void OnSelect() {}
    // Another element was pressed while this one had the keyboard focus.
    virtual void OnDeselect() {}
};
