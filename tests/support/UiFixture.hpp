#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/input/InputState.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "support/WorldFixture.hpp"

// A world with one canvas of 1280x720 reference units on a 1280x720 screen (scale 1, so canvas
// units are pixels, y up) and a pointer driven by hand.
class UiTest : public WorldTest {
protected:
    static constexpr float SCREEN_HEIGHT = 720;

    GameObject& canvasObject = MakeCanvas("Canvas", 0);
    EventSystem events;
    InputState input;

    GameObject& MakeCanvas(const std::string& name, int sortingOrder) {
        GameObject& object = world->CreateObject(name);
        object.AddComponent<RectTransform>();
        auto& canvas = object.AddComponent<Canvas>();
        canvas.referenceResolution = {1280, 720};
        canvas.SetScreenSize({1280, 720});
        canvas.sortingOrder = sortingOrder;
        return object;
    }

    // An element with an image that takes pointer events, placed by its centre in canvas units.
    GameObject& MakePanel(GameObject& parent, const std::string& name, Vec2 center, Vec2 size) {
        GameObject& object = parent.CreateChild(name);
        object.AddComponent<RectTransform>().Place({0, 0}, center, size);
        object.AddComponent<Image>();
        return object;
    }

    // Canvas point (y up) to the window pixel the pointer reports (y down).
    static Vec2 Screen(Vec2 canvasPoint) { return {canvasPoint.x, SCREEN_HEIGHT - canvasPoint.y}; }

    void Press(Vec2 canvasPoint) {
        input.BeginNextFrame();
        input.mousePosition = Screen(canvasPoint);
        input.wasMousePressed = input.isMouseHeld = true;
        events.Process(input);
    }
    void MoveTo(Vec2 canvasPoint) {
        input.BeginNextFrame();
        input.mousePosition = Screen(canvasPoint);
        events.Process(input);
    }
    void Release(Vec2 canvasPoint) {
        input.BeginNextFrame();
        input.mousePosition = Screen(canvasPoint);
        input.isMouseHeld = false;
        input.wasMouseReleased = true;
        events.Process(input);
    }
    void Tap(Vec2 canvasPoint) {
        Press(canvasPoint);
        Release(canvasPoint);
    }
};
