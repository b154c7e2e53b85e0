#include "screens/PopupPattern.hpp"

#include "engine/core/GameObject.hpp"
#include "screens/UITransitions.hpp"

namespace PopupPattern {

void Close(GameObject& popup, const Ref<UITransitions>& box, const Ref<UITransitions>& overlay) {
    UITransitions* boxTransition = box.Get();
    UITransitions* overlayTransition = overlay.Get();
    if (!boxTransition || !overlayTransition) {
        popup.SetActive(false);
        return;
    }
    boxTransition->ScaleOut();
    Ref<GameObject> popupRef(popup);
    overlayTransition->FadeOut([popupRef] {
        if (GameObject* closed = popupRef.Get()) closed->SetActive(false);
    });
}

}  // namespace PopupPattern
