#include "screens/CoinShortHint.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

// The hint is a child so its own object can stay active and run the tweens while it is hidden.
void CoinShortHint::Flash() {
    GameObject* shown = Object().ChildCount() > 0 ? &Object().Child(0) : nullptr;
    if (!shown) return;
    shown->SetActive(true);
    RectTransform* rect = shown->GetComponent<RectTransform>();
    Ref<RectTransform> shaken(rect);
    Tweens::Float(Object(), "CoinShortShake", 0, 1, SHAKE_SECONDS, Ease::Linear, [shaken](float p) {
        if (RectTransform* line = shaken.Get()) line->anchoredPosition.x = SHAKE_DISTANCE * std::sin(p * 3 * Math::TWO_PI) * (1 - p);
    }).Unscaled();
    Ref<GameObject> hint(*shown);
    Tweens::Float(Object(), "CoinShortShow", 0, 1, SHOW_SECONDS, Ease::Linear, {}).Unscaled().OnComplete([hint] {
        if (GameObject* line = hint.Get()) line->SetActive(false);
    });
}
