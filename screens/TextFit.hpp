#pragma once

#include "engine/core/Component.hpp"
#include "engine/render/TextRasterizer.hpp"

// Draws the text on its object smaller when the string at its authored size would run past its
// rect's width (a long translation, a long count), and at the authored size again once it fits.
class TextFit : public Component {
public:
    // Never drawn smaller than this, however long the string.
    float smallestFontSize = 12;

    void Awake() override;
    void LateUpdate() override;

private:
    float fullFontSize = 0;
    TextCacheEntry measure;
};
