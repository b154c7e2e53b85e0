#pragma once

#include "engine/core/Event.hpp"
#include "base/Singleton.hpp"

// The back button (Escape, or B on a gamepad): each open screen adds its close operation and takes
// it out again when it closes. A press calls the callbacks in the list at the moment of the press,
// in the order they were added; changes made by them count from the next press.
class AndroidBackButton : public Singleton<AndroidBackButton> {
public:
    Event<> OnAndroidBackbutton;

    void Start() override;
    void Update() override;
};
