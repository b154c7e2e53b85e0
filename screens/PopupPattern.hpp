#pragma once

#include <functional>

#include "engine/core/Ref.hpp"

class GameObject;
class UITransitions;

// The game's popup: a dimming overlay that fades and a box that scales. Closing scales the box
// out and fades the overlay out; the end of the fade hides the popup. Without the two
// transitions the popup just hides.
namespace PopupPattern {

// Shows the popup; one still on its way out comes back in from where it is.
void Open(GameObject& popup, const Ref<UITransitions>& box, const Ref<UITransitions>& overlay);
// The end of the fade hides the popup only if `isStillClosed` says it was not opened again meanwhile.
void Close(GameObject& popup, const Ref<UITransitions>& box, const Ref<UITransitions>& overlay,
           std::function<bool()> isStillClosed);

}  // namespace PopupPattern
