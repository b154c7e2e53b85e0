/*
 * Each frame sets the font size from the width the text would have at its authored size. Awake has
 * to record that size before LateUpdate first changes it, or a shrunken size would become the
 * reference.
 */
#include "screens/TextFit.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

void TextFit::Awake() {
    if (const Text* shown = Object().GetComponent<Text>()) fullFontSize = shown->fontSize;
}

void TextFit::LateUpdate() {
    Text* shown = Object().GetComponent<Text>();
    const auto* box = Object().GetComponent<RectTransform>();
    if (!shown || !box || fullFontSize <= 0) return;
    // Measured at the authored size in canvas units (a scale of 1).
    TextStyle style;
    style.fontName = shown->fontName;
    style.pixelSize = static_cast<int>(fullFontSize);
    style.material = shown->material;
    const float widthAtFull = static_cast<float>(measure.Get(shown->text, style).width);
    const float room = box->sizeDelta.x;
    // At size 30, a text 240 wide in a box of 200 gets 30 * 200 / 240 = 25. The floor below rounds
    // down, so rounding cannot push the text back over the edge.
    const float fitting = widthAtFull > room ? fullFontSize * room / widthAtFull : fullFontSize;
    shown->fontSize = std::max(smallestFontSize, std::floor(fitting));
}
