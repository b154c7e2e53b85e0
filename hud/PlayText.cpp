/*
 * Slides the object from x 600 to -600 at an even 240 units a second, then deactivates it.
 */
#include "hud/PlayText.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"

void PlayText::OnEnable() {
    if (hasPlayed) return;
    // Set before the tween starts, so activating the object again does not replay the slide.
    hasPlayed = true;
    Ref<RectTransform> rect = Object().GetComponent<RectTransform>();
    Ref<GameObject> self(Object());
    Tweens::Vector(Object(), "CountdownTweenInPos", {SLIDE_REACH, 0, 0}, {-SLIDE_REACH, 0, 0}, SLIDE_SECONDS,
                   Ease::Linear, [rect](Vec3 v) { if (rect) rect->anchoredPosition = v.XY(); })
        .OnComplete([self] { if (self) self->SetActive(false); });
}
