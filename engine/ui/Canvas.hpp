#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/UIRect.hpp"

#include <vector>

class GameObject;

// The root of an interface drawn over the world cameras. It scales a landscape reference
// resolution to the window: canvas units are reference pixels, the scale blends (in log space)
// between fitting the width and fitting the height by `matchWidthOrHeight`, so the layout keeps
// its proportions and stays readable at any window size. Canvas space has its origin at the
// bottom-left of the window, y up.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1920, 1080};
    // 0 follows the width, 1 the height.
    float matchWidthOrHeight = 0.5f;
    // Instead of the blend: the smaller of the two fits, so the whole reference area is always
    // inside the window and the canvas only ever grows past it (wider or taller windows).
    bool expandsToFit = false;
    // Texts below draw this much larger where their rects have room (a reader's larger text); 1 is
    // the size each text is laid out at.
    float textScale = 1;
    // Canvases draw in increasing order; pointer events try the highest first.
    int sortingOrder = 0;

    [[nodiscard]] static float ScaleFor(Vec2 screenSize, Vec2 reference, float match);
    [[nodiscard]] static float ExpandScaleFor(Vec2 screenSize, Vec2 reference);
    [[nodiscard]] static const std::vector<Canvas*>& All();

    // The window size in pixels; follows the window unless a test or tool sets it.
    void SetScreenSize(Vec2 pixels);
    [[nodiscard]] Vec2 ScreenSize() const;
    [[nodiscard]] float ScaleFactor() const;
    // The canvas rectangle in canvas units.
    [[nodiscard]] UIRect Rect() const;

    [[nodiscard]] Vec2 ScreenToCanvas(Vec2 screenPixels) const;
    [[nodiscard]] Vec2 CanvasToScreen(Vec2 canvasPoint) const;

    // Places every rect transform below the canvas (grid layouts first arrange their children);
    // with `includeInactive` the hidden ones too, so a screen can be measured before it shows.
    void Layout(bool includeInactive = false);

    void OnEnable() override;
    void OnDisable() override;

private:
    void LayoutChildren(GameObject& object, const UIRect& frameRect, Vec2 pivotOnCanvas, Vec2 scaleOnCanvas,
                        bool includeInactive);
    Vec2 screenSizeOverride{};
};
