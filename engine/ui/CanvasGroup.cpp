/*
 * Combines the settings of nested groups by walking from an object up through its parents. Alphas
 * multiply, while one group that refuses interaction or raycasts decides for everything below it.
 */
#include "engine/ui/CanvasGroup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"

namespace {

template <class Visit>
void ForEachGroupUpToCanvas(const GameObject& object, Visit visit) {
    for (const GameObject* at = &object; at; at = at->Parent()) {
        auto* group = at->GetComponent<CanvasGroup>();
        if (group && group->IsEnabled()) visit(*group);
        // Checked after the visit, so a group on the canvas object itself still counts, but
        // nothing above the nearest canvas does.
        if (at->GetComponent<Canvas>()) break;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float product = 1;
    // Clamped per group, so an alpha of 2 cannot undo a parent's 0.5.
    ForEachGroupUpToCanvas(object, [&](const CanvasGroup& group) { product *= Math::Clamp01(group.alpha); });
    return product;
}

bool CanvasGroup::IsInteractable(const GameObject& object) {
    bool isInteractable = true;
    ForEachGroupUpToCanvas(object,
                           [&](const CanvasGroup& group) { isInteractable = isInteractable && group.interactable; });
    return isInteractable;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroupUpToCanvas(object, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
    return blocks;
}
