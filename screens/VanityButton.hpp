#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class CustomButton;
class GameObject;
class ScreenTransitioner;

// The garage button's marker for bikes won but not yet looked at.
class VanityButton : public Component {
public:
    Ref<CustomButton> button;
    Ref<GameObject> breadcrumb;
    Ref<ScreenTransitioner> transitioner;

    void Start() override;
    void OnDestroy() override;

    void CheckForNew();
    void RemoveBreadcrumb();
};
