#pragma once

#include "engine/core/Component.hpp"

class GameObject;

// Fades, locks or lets clicks through a whole branch of the interface.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    // False makes every button below it non-interactable.
    bool interactable = true;
    // False lets pointer events pass through this branch to what lies below.
    bool blocksRaycasts = true;

    // The product of the alphas of every group from the object up to its canvas.
    [[nodiscard]] static float EffectiveAlpha(const GameObject& object);
    [[nodiscard]] static bool IsInteractable(const GameObject& object);
    [[nodiscard]] static bool BlocksRaycasts(const GameObject& object);
};
