/*
 * Finds the label and the box once in Awake, then places the box in LateUpdate, after the frame's
 * updates have written the number.
 */
#include "screens/CoinTextCentering.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

void CoinTextCentering::Awake() {
    textfield = Object().GetComponentInChildren<Text>(true);
    rectTrans = Object().GetComponent<RectTransform>();
}

void CoinTextCentering::LateUpdate() {
    const Text* label = textfield.Get();
    RectTransform* rect = rectTrans.Get();
    if (!label || !rect) return;
    // A number drawn 60 wide puts the box at 30 - 10 = 20.
    const float x = label->DrawnWidth() * 0.5f - ICON_ROOM;
    if (rect->anchoredPosition.x != x) rect->anchoredPosition.x = x;
}
