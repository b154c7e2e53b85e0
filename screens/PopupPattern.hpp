#pragma once

#include "engine/core/Ref.hpp"

class GameObject;
class UITransitions;

// The game's popup: a dimming overlay that fades and a box that scales. Closing scales the box
// out and fades the overlay out; the end of the fade hides the popup. Without the two
// transitions the popup just hides.
namespace PopupPattern {

void Close(GameObject& popup, const Ref<UITransitions>& box, const Ref<UITransitions>& overlay);

}  // namespace PopupPattern
