/*
 * Draws the interface as a depth-first walk: the canvases are sorted by rising sorting order, laid
 * out, and passed one by one to DrawBranch, which draws an object's image and text before its
 * children. Alpha and clip go down the recursion by value, but the clip set on Graphics is shared,
 * so a masking branch has to put it back when it ends.
 */
#include "engine/ui/CanvasRenderer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Rounds outward so that partly covered pixels stay inside: edges at 10.4 and 20.2 give left 10
// and width 11. Canvas y points up and screen y down, so YMax becomes the top.
PixelRect ToPixels(const Canvas& canvas, const UIRect& rect) {
    const Vec2 topLeft = canvas.CanvasToScreen({rect.x, rect.YMax()});
    const Vec2 bottomRight = canvas.CanvasToScreen({rect.XMax(), rect.y});
    const int left = static_cast<int>(std::floor(topLeft.x));
    const int top = static_cast<int>(std::floor(topLeft.y));
    return {left, top, static_cast<int>(std::ceil(bottomRight.x)) - left,
            static_cast<int>(std::ceil(bottomRight.y)) - top};
}

void DrawBranch(GameObject& object, const Canvas& canvas, Graphics& graphics, float parentAlpha,
                std::optional<UIRect> clip) {
    if (!object.ActiveSelf()) return;
    float alpha = parentAlpha;
    if (auto* group = object.GetComponent<CanvasGroup>(); group && group->IsEnabled())
        alpha *= Math::Clamp01(group->alpha);
    // Group alphas multiply on the way down, so a zero here hides the children too and the branch
    // can be skipped.
    if (alpha <= 0) return;

    const auto* mask = object.GetComponent<Mask>();
    const auto* rect = object.GetComponent<RectTransform>();
    const bool isMasking = mask && mask->IsEnabled() && rect;
    const std::optional<UIRect> outerClip = clip;
    if (isMasking) {
        const UIRect area = rect->WorldRect();
        clip = clip ? clip->Intersect(area) : area;
        graphics.SetClip(ToPixels(canvas, *clip));
    }
    if (auto* image = object.GetComponent<Image>();
        image && image->IsEnabled() && (!isMasking || mask->showMaskGraphic)) {
        image->Draw(graphics, canvas, alpha);
    }
    if (auto* text = object.GetComponent<Text>(); text && text->IsEnabled()) text->Draw(graphics, canvas, alpha);
    for (size_t i = 0; i < object.ChildCount(); ++i) DrawBranch(object.Child(i), canvas, graphics, alpha, clip);
    // Without this, siblings drawn next would still be cut by this mask; with no outer mask the
    // clip is lifted.
    if (isMasking) graphics.SetClip(outerClip ? std::optional<PixelRect>(ToPixels(canvas, *outerClip)) : std::nullopt);
}

}  // namespace

void CanvasRenderer::DrawAll(Graphics& graphics) {
    std::vector<Canvas*> canvases = Canvas::All();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* canvas : canvases) {
        // Has to come before drawing, which reads the rectangles stored by the last layout.
        canvas->Layout();
        DrawBranch(canvas->Object(), *canvas, graphics, 1, std::nullopt);
    }
}
