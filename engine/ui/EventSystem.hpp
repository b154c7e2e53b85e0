#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class Button;
class GameObject;
struct InputState;

// Delivers the primary pointer (the mouse button or the first touch) to the interface, once per
// frame from the input snapshot: down and up to the pressed handler, a click when released over
// it without a drag, drags past a small threshold to the drag handler, focus to text fields; a
// confirmation (Enter, Space, gamepad A) to the frontmost submit button.
class EventSystem {
public:
    // Window pixels the pointer must travel before a press turns into a drag.
    static constexpr float DRAG_THRESHOLD_PIXELS = 10;

    void Process(const InputState& input);

    // The topmost interface element under a window point that takes pointer events (an active
    // image or text that is a raycast target, inside every mask above it, under no group that lets
    // events through), trying canvases from the highest sorting order. Lays the canvases out first.
    [[nodiscard]] static GameObject* Raycast(Vec2 screenPoint);
    // The submit button a confirmation (Enter, Space, gamepad A) would click: the frontmost ready
    // one (canvases from the highest sorting order, later siblings first), or none.
    [[nodiscard]] static Button* FrontmostSubmit();

private:
    Ref<Component> pressed;
    Ref<Component> dragged;
    Ref<Component> focused;
    bool isDragging = false;
    Vec2 pressPosition{};
    Vec2 lastPosition{};
};
