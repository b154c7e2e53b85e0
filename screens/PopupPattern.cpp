/*
 * Shows and hides a popup through a box and an overlay transition, with the overlay's fade
 * deciding when a closing popup is deactivated.
 */
#include "screens/PopupPattern.hpp"

#include "engine/core/GameObject.hpp"
#include "base/UITransitions.hpp"

#include <utility>

namespace PopupPattern {

void Open(GameObject& popup, const Ref<UITransitions>& box, const Ref<UITransitions>& overlay) {
    // A hidden popup is only activated; the transitions are started here just for one still
    // active.
    if (!popup.ActiveSelf()) {
        popup.SetActive(true);
        return;
    }
    if (UITransitions* boxTransition = box.Get()) boxTransition->ScaleIn();
    if (UITransitions* overlayTransition = overlay.Get()) overlayTransition->FadeIn();
}

void Close(GameObject& popup, const Ref<UITransitions>& box, const Ref<UITransitions>& overlay,
           std::function<bool()> isStillClosed) {
    UITransitions* boxTransition = box.Get();
    UITransitions* overlayTransition = overlay.Get();
    // Without both transitions the popup hides at once, and isStillClosed is not asked.
    if (!boxTransition || !overlayTransition) {
        popup.SetActive(false);
        return;
    }
    boxTransition->ScaleOut();
    Ref<GameObject> popupRef(popup);
    overlayTransition->FadeOut([popupRef, isStillClosed = std::move(isStillClosed)] {
        GameObject* closed = popupRef.Get();
        // An empty isStillClosed counts as a yes.
        if (closed && (!isStillClosed || isStillClosed())) closed->SetActive(false);
    });
}

}  // namespace PopupPattern
