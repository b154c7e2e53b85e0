/*
 * Lays a copy over the real button and passes its press on. Enabling copies the label and hooks up
 * the copy, Update mirrors the copy's scale onto the real button and swings the arrow, and a press
 * clicks the real button before Close fades the overlay out. Close deactivates the object in the
 * end, and enabling it again clears isClosing for another round.
 */
#include "screens/ShopTutorial.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/core/Wiring.hpp"
#include "screens/CustomButton.hpp"

namespace {

constexpr std::string_view OWNER = "ShopTutorial";

}  // namespace

void ShopTutorial::OnEnable() {
    isClosing = false;
    CustomButton* copy = Wiring::Required(buttonCopy, OWNER, "buttonCopy");
    CustomButton* actual = Wiring::Required(actualButton, OWNER, "actualButton");
    if (!copy) return;
    copy->Object().SetActive(true);
    // The button's label is its first text that says something.
    std::vector<Text*> labels;
    if (actual) actual->Object().GetComponentsInChildren(labels, true);
    const auto said = std::find_if(labels.begin(), labels.end(), [](const Text* text) { return !text->text.empty(); });
    if (Text* to = copy->Object().GetComponentInChildren<Text>(true); to && said != labels.end()) to->text = (*said)->text;
    // Removed first so that enabling again cannot leave two handlers and press the real button
    // twice.
    copy->onClick.Remove(*this, &ShopTutorial::PressActualButton);
    copy->onClick.Add(*this, &ShopTutorial::PressActualButton);
}

void ShopTutorial::OnDisable() {
    if (CustomButton* copy = buttonCopy.Get()) copy->onClick.Remove(*this, &ShopTutorial::PressActualButton);
}

void ShopTutorial::PressActualButton() {
    if (CustomButton* actual = Wiring::Required(actualButton, OWNER, "actualButton")) actual->Click();
    Close();
}

void ShopTutorial::Update() {
    CustomButton* copy = Wiring::Required(buttonCopy, OWNER, "buttonCopy");
    CustomButton* actual = Wiring::Required(actualButton, OWNER, "actualButton");
    // The real button shows the copy's press.
    if (copy && actual) actual->Object().GetTransform().localScale = copy->Object().GetTransform().localScale;
    arrowSeconds += GetTime().unscaledDeltaTime;
    if (RectTransform* rect = arrow ? arrow->GetComponent<RectTransform>() : nullptr) {
        const float offset = ARROW_BOB * std::sin(arrowSeconds * ARROW_SPEED);
        // Moves on a diagonal: after about 0.26 seconds the sine is 1 and the arrow stands at its
        // rest plus (14, -14); a full swing takes about 1.05 seconds.
        rect->anchoredPosition = arrowRest + Vec2{offset, -offset};
    }
}

void ShopTutorial::Close() {
    if (isClosing || !Object().ActiveSelf()) return;
    isClosing = true;
    // Hidden at once, so a second press during the fade cannot reach the real button.
    if (CustomButton* copy = Wiring::Required(buttonCopy, OWNER, "buttonCopy")) copy->Object().SetActive(false);
    auto* group = Object().GetComponent<CanvasGroup>();
    Ref<GameObject> overlay(Object());
    Ref<CanvasGroup> fading(group);
    Tweens::Float(Object(), "TutorialClose", 1, 0, CLOSE_SECONDS, Ease::Linear, [fading](float alpha) {
        if (CanvasGroup* g = fading.Get()) g->alpha = alpha;
    }).Unscaled().OnComplete([overlay, fading] {
        // Deactivated before the alpha goes back to 1, so the restored overlay is not seen and the
        // next opening starts opaque.
        if (GameObject* closed = overlay.Get()) closed->SetActive(false);
        if (CanvasGroup* g = fading.Get()) g->alpha = 1;
    });
}
