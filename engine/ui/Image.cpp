/*
 * Draws a sprite, or a plain quad when there is none, into the element's rectangle. Draw works in
 * canvas units first: it may shrink the area to the picture's proportions or crop the texture
 * coordinates, then turns the corners and converts them to window pixels. Before drawing a sprite
 * it tells the texture how densely it will be shown, and the material then decides which variants
 * are drawn and how the colour is applied.
 */
#include "engine/ui/Image.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

void Image::SetNativeSize() {
    if (auto* rect = Object().GetComponent<RectTransform>(); rect && sprite.IsValid()) {
        // The drawing's own size, however densely it was rasterised.
        rect->sizeDelta = sprite.Size();
    }
}

void Image::Draw(Graphics& graphics, const Canvas& canvas, float alpha) const {
    const auto* rect = Object().GetComponent<RectTransform>();
    if (!rect) return;
    UIRect area = rect->WorldRect();
    if (preserveAspect && sprite.IsValid()) {
        const Vec2 size = sprite.Size();
        if (size.x > 0 && size.y > 0) {
            // The tighter side decides: a 200 by 100 sprite in a 300 by 300 rectangle gets
            // min(1.5, 3) = 1.5 and becomes 300 by 150, centred with 75 units free above and
            // below.
            const float fit = std::min(area.width / size.x, area.height / size.y);
            const Vec2 center = area.Center();
            area = {center.x - size.x * fit * 0.5f, center.y - size.y * fit * 0.5f, size.x * fit, size.y * fit};
        }
    }
    Vec2 uvMin = sprite.UvMin();
    Vec2 uvMax = sprite.UvMax();
    // Works on the area left by preserveAspect; with both flags set the proportions already match
    // and there is nothing to crop.
    if (coversRect && sprite.IsValid() && area.width > 0 && area.height > 0) {
        const Vec2 size = sprite.Size();
        const float rectAspect = area.width / area.height;
        const float spriteAspect = size.y > 0 ? size.x / size.y : rectAspect;
        // Keep the middle of the picture: crop the sides, or the top and bottom.
        if (spriteAspect > rectAspect) {
            // A 2:1 picture in a square rectangle keeps half its width, so coordinates 0 to 1
            // become 0.25 to 0.75.
            const float keep = rectAspect / spriteAspect, margin = (uvMax.x - uvMin.x) * (1 - keep) * 0.5f;
            uvMin.x += margin;
            uvMax.x -= margin;
        } else {
            const float keep = spriteAspect / rectAspect, margin = (uvMax.y - uvMin.y) * (1 - keep) * 0.5f;
            uvMin.y += margin;
            uvMax.y -= margin;
        }
    }
    // An image turns about its centre by its own rotation only; its children stay unturned.
    const float turn = Object().GetTransform().localRotationDegrees * Math::DEG_TO_RAD;
    const Vec2 centre = area.Center();
    const float cosTurn = std::cos(turn), sinTurn = std::sin(turn);
    // Turns the point while y still points up, so a positive angle is counterclockwise in the
    // window; CanvasToScreen flips y afterwards.
    const auto corner = [&](float x, float y) {
        const Vec2 offset{x - centre.x, y - centre.y};
        return canvas.CanvasToScreen({centre.x + offset.x * cosTurn - offset.y * sinTurn,
                                      centre.y + offset.x * sinTurn + offset.y * cosTurn});
    };
    const std::array<Vec2, 4> corners{corner(area.x, area.YMax()), corner(area.XMax(), area.YMax()),
                                      corner(area.XMax(), area.y), corner(area.x, area.y)};
    if (!sprite.IsValid()) {
        graphics.FillQuad(corners, color.WithAlpha(color.a * alpha));
        return;
    }
    // Shown at most at its laid-out size (animations grow an element up to it, never past it), so
    // a picture larger than that need not be uploaded whole.
    const Vec2 scaleOnCanvas = rect->WorldScale();
    const float texelsAcross = std::abs(uvMax.x - uvMin.x) * static_cast<float>(sprite.texture->Width());
    const float texelsDown = std::abs(uvMax.y - uvMin.y) * static_cast<float>(sprite.texture->Height());
    if (scaleOnCanvas.x > 0 && scaleOnCanvas.y > 0 && texelsAcross > 0 && texelsDown > 0) {
        const float pixelsPerUnit = canvas.ScaleFactor();
        // Dividing by the accumulated scale undoes a running animation: 100 units at scale 0.5
        // count as 200, and at 1.5 pixels per unit over 600 texels that gives 0.5. The larger of
        // the two axes is passed so that neither gets too few texels.
        sprite.texture->ShowAtMost(std::max(area.width / scaleOnCanvas.x * pixelsPerUnit / texelsAcross,
                                            area.height / scaleOnCanvas.y * pixelsPerUnit / texelsDown));
    }
    switch (material) {
    case ImageMaterial::Normal:
    case ImageMaterial::Grey:
        graphics.DrawQuad(*sprite.texture,
                          material == ImageMaterial::Grey ? TextureVariant::Grey : TextureVariant::Plain, corners,
                          uvMin, uvMax, color.WithAlpha(color.a * alpha));
        break;
    case ImageMaterial::Overlay:
        graphics.DrawQuad(*sprite.texture, TextureVariant::Plain, corners, uvMin, uvMax,
                          Color::White().WithAlpha(alpha));
        // The silhouette goes over the picture just drawn, so the order matters. A colour alpha of
        // 0.25 under a group alpha of 0.5 draws it at 0.125, and a colour alpha of 0 saves the
        // second quad.
        if (color.a > 0) {
            graphics.DrawQuad(*sprite.texture, TextureVariant::Silhouette, corners, uvMin, uvMax,
                              color.WithAlpha(color.a * alpha));
        }
        break;
    }
}
