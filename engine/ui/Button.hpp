#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/PointerHandler.hpp"

// A clickable interface element. Listeners are called on a click only while the button is active,
// enabled and interactable (its own flag and every canvas group above it).
class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    Event<> onClick;

    [[nodiscard]] bool IsInteractable() const;

    [[nodiscard]] bool TakesPresses() const override { return true; }
    void OnPointerClick(const PointerEvent& event) override;
    // Runs the click as a pointer would (keyboard activation, tests, tools).
    void Click();
};
