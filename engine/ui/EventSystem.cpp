/*
 * Turns an input snapshot into calls on pointer handlers and submit buttons. Process picks a
 * pointer, then handles press, drag, release, wheel and confirmation in that order, so a press and
 * release in one snapshot can still click. The press fixes the pressed and dragged targets, and
 * they are kept in Refs until the release, whatever the pointer passes over meanwhile. Targets are
 * found in two steps: Raycast gives the topmost object, then FindHandler climbs from it to a
 * component that wants the event.
 */
#include "engine/ui/EventSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/InputState.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>
#include <vector>

namespace {

// Children are tried last to first and before the object itself, matching the draw order in
// reverse. A child may be hit outside its parent's rectangle unless the parent has an enabled
// mask, which is why isInside ends the search early only in that case.
GameObject* HitIn(GameObject& object, Vec2 point) {
    if (!object.ActiveSelf()) return nullptr;
    if (auto* group = object.GetComponent<CanvasGroup>(); group && group->IsEnabled() && !group->blocksRaycasts) {
        return nullptr;
    }
    const auto* rect = object.GetComponent<RectTransform>();
    const bool isInside = rect && rect->WorldRect().Contains(point);
    if (auto* mask = object.GetComponent<Mask>(); mask && mask->IsEnabled() && rect && !isInside) return nullptr;
    for (size_t i = object.ChildCount(); i-- > 0;) {
        if (GameObject* hit = HitIn(object.Child(i), point)) return hit;
    }
    if (!isInside) return nullptr;
    const auto* image = object.GetComponent<Image>();
    const auto* text = object.GetComponent<Text>();
    const bool isTarget =
        (image && image->IsEnabled() && image->raycastTarget) || (text && text->IsEnabled() && text->raycastTarget);
    return isTarget ? &object : nullptr;
}

// Tries the enabled components of one object in their stored order before moving to its parent. A
// null start, as from a raycast that hit nothing, gives null.
template <class Wants>
Component* FindHandler(GameObject* from, Wants wants) {
    for (GameObject* object = from; object; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            if (handler && component->IsEnabled() && wants(*handler)) return component.get();
        }
    }
    return nullptr;
}

// The frontmost submit button below `object` that can be pressed: later siblings are drawn over
// earlier ones.
Button* SubmitIn(GameObject& object) {
    if (!object.ActiveSelf()) return nullptr;
    for (size_t i = object.ChildCount(); i-- > 0;) {
        if (Button* found = SubmitIn(object.Child(i))) return found;
    }
    auto* button = object.GetComponent<Button>();
    return button && button->IsSubmitShown() ? button : nullptr;
}

// Sorts a copy, since Canvas::All returns a reference to the shared list. The stable sort keeps
// canvases of equal sortingOrder in that list's order.
std::vector<Canvas*> CanvasesFrontFirst() {
    std::vector<Canvas*> canvases = Canvas::All();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    return canvases;
}

PointerHandler* AsHandler(const Ref<Component>& ref) { return dynamic_cast<PointerHandler*>(ref.Get()); }

PointerEvent MakeEvent(const Ref<Component>& target, Vec2 screen, Vec2 previous) {
    PointerEvent event;
    event.screenPosition = screen;
    const Canvas* canvas = target ? target->Object().GetComponentInParent<Canvas>() : nullptr;
    if (canvas) {
        event.canvasPosition = canvas->ScreenToCanvas(screen);
        event.canvasDelta = event.canvasPosition - canvas->ScreenToCanvas(previous);
    }
    return event;
}

}  // namespace

// Selects by IsSubmitShown alone, so a button still inside its delay is returned and hides those
// behind it; Process checks the delay afterwards.
Button* EventSystem::FrontmostSubmit() {
    for (Canvas* canvas : CanvasesFrontFirst()) {
        if (!canvas->IsActiveAndEnabled()) continue;
        if (Button* button = SubmitIn(canvas->Object())) return button;
    }
    return nullptr;
}

GameObject* EventSystem::Raycast(Vec2 screenPoint) {
    for (Canvas* canvas : CanvasesFrontFirst()) {
        // Must come before HitIn, which compares the point with the rectangles that layout places.
        canvas->Layout();
        if (GameObject* hit = HitIn(canvas->Object(), canvas->ScreenToCanvas(screenPoint))) return hit;
    }
    return nullptr;
}

void EventSystem::Process(const InputState& input) {
    Vec2 position = input.mousePosition;
    bool isDown = input.wasMousePressed;
    bool isUp = input.wasMouseReleased;
    bool isHeld = input.isMouseHeld;
    // Without mouse activity the first touch is the pointer.
    if (!isDown && !isUp && !isHeld && !input.touches.empty()) {
        const Touch& touch = input.touches.front();
        position = touch.position;
        isDown = touch.phase == TouchPhase::Began;
        isUp = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        isHeld = !isUp;
    }

    if (isDown) {
        GameObject* hit = Raycast(position);
        // The two targets are looked up separately and may differ: a button inside a draggable
        // area receives the press while the area receives the drag.
        pressed = FindHandler(hit, [](const PointerHandler& h) { return h.TakesPresses(); });
        dragged = FindHandler(hit, [](const PointerHandler& h) { return h.TakesDrags(); });
        isDragging = false;
        pressPosition = lastPosition = position;
        // A press that finds no handler also ends the focus, because pressed is then empty. The
        // focus is cleared before OnDeselect runs, so a copy is kept to make that call.
        if (focused && !(focused == pressed)) {
            Ref<Component> leaving = focused;
            focused.Reset();
            if (PointerHandler* handler = AsHandler(leaving)) handler->OnDeselect();
        }
        if (PointerHandler* handler = AsHandler(pressed)) {
            // Selected again even when it already had the focus: it may have ended its editing since.
            if (handler->TakesFocus()) {
                focused = pressed;
                handler->OnSelect();
            }
            handler->OnPointerDown(MakeEvent(pressed, position, position));
        }
    }

    if (isHeld && (pressed || dragged)) {
        // The comparison is strict, so a pointer exactly 10 pixels from the press is not yet
        // dragging.
        if (!isDragging && dragged && (position - pressPosition).Length() > DRAG_THRESHOLD_PIXELS) {
            isDragging = true;
            if (PointerHandler* handler = AsHandler(dragged))
                handler->OnBeginDrag(MakeEvent(dragged, position, pressPosition));
            // Rewinds to the press so the first OnDrag covers the distance travelled below the
            // threshold: pressed at x 100, held at 106, then at 112, it reports 12 pixels rather
            // than 6.
            lastPosition = pressPosition;
        }
        if (isDragging && !(position == lastPosition)) {
            if (PointerHandler* handler = AsHandler(dragged))
                handler->OnDrag(MakeEvent(dragged, position, lastPosition));
        }
    }

    if (isUp) {
        if (PointerHandler* handler = AsHandler(pressed)) {
            handler->OnPointerUp(MakeEvent(pressed, position, lastPosition));
            // Compares handlers, not hit objects, so pressing a button's label and releasing over
            // its image still clicks. Once a drag has begun there is no click, though the pressed
            // handler has already had its OnPointerUp.
            const Component* releasedOver =
                FindHandler(Raycast(position), [](const PointerHandler& h) { return h.TakesPresses(); });
            if (!isDragging && releasedOver == pressed.Get())
                handler->OnPointerClick(MakeEvent(pressed, position, lastPosition));
        }
        if (isDragging) {
            if (PointerHandler* handler = AsHandler(dragged))
                handler->OnEndDrag(MakeEvent(dragged, position, lastPosition));
        }
        pressed.Reset();
        dragged.Reset();
        isDragging = false;
    }
    lastPosition = position;

    if (input.wheelNotches != 0) {
        // Uses the mouse position even while a touch is the pointer, and looks for a handler that
        // takes drags, so scrolling over a button reaches the area around it.
        Component* scrolled = FindHandler(Raycast(input.mousePosition), [](const PointerHandler& h) { return h.TakesDrags(); });
        if (auto* handler = dynamic_cast<PointerHandler*>(scrolled)) handler->OnScroll(input.wheelNotches);
    }

    // Enter belongs to a text field that is being edited.
    const auto* field = dynamic_cast<const InputField*>(focused.Get());
    // A popup just shown in front keeps the press even while it waits: it never falls through to
    // the screen behind (the map's RACE under a question).
    if (input.WasSubmitPressed() && !(field && field->IsFocused())) {
        Button* button = FrontmostSubmit();
        // With the default delays, 0.3 seconds after the button is enabled Enter clicks it, while
        // Space is still refused until 0.8.
        const bool isConfirmKey = input.WasKeyPressed(Key::Enter);
        if (button && button->IsReadyToSubmit(isConfirmKey)) button->Click();
    }
}
