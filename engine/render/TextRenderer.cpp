/*
 * Draws a text object's string as textured quads around its place on screen. Both entry points
 * first settle a raster size that outlasts small scale changes, then have the cache rasterise at
 * that size. Drawing scales the laid-out pieces down to the size wanted now and turns them about
 * the pivot.
 */
#include "engine/render/TextRenderer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Graphics.hpp"

#include <cmath>

int TextRenderer::DrawnPixelSize() const {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(style.pixelSize) * textScale)));
}

TextStyle TextRenderer::RasterStyle(const CameraView& view) {
    const float wantedRaster = view.scale * std::max(std::abs(GetTransform().LossyScale().y), largestScale);
    // Zero means no size chosen yet. From 2, a wanted 1.2 keeps 2 and is drawn smaller, while 0.9
    // or 2.1 replaces it; the 0.1% margin keeps rounding noise from forcing a new raster.
    if (rasterScale <= 0 || wantedRaster > rasterScale * 1.001f || wantedRaster < rasterScale * 0.5f) {
        rasterScale = wantedRaster;
    }
    TextStyle raster = style;
    raster.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(DrawnPixelSize()) * rasterScale)));
    return raster;
}

void TextRenderer::Prepare(const CameraView& view, size_t most) {
    const TextStyle raster = RasterStyle(view);
    cache.Prepare(preparedTexts, raster, most);
    if (!text.empty()) cache.Preload(text, raster);
}

void TextRenderer::Draw(const CameraView& view, Graphics& graphics) {
    if (text.empty()) return;
    const float shownScale = view.scale * std::abs(GetTransform().LossyScale().y);
    const TextStyle raster = RasterStyle(view);
    // No limit here: whatever earlier Prepare calls left over is rasterised within this draw.
    // Empty text returns before this, so it prepares nothing.
    cache.Prepare(preparedTexts, raster);
    const TextLayout& layout = cache.Get(text, raster);
    if (!layout.texture) return;
    // The size it was drawn at when it was rasterised at every size, so the look at rest is unchanged.
    const int shownPixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(DrawnPixelSize()) * shownScale)));
    // With a drawn size of 20, a shown scale of 1.5 and a raster scale of 2, this is 30 / 40 =
    // 0.75.
    const float shrink = static_cast<float>(shownPixels) / static_cast<float>(raster.pixelSize);
    const Vec2 size{static_cast<float>(layout.width) * shrink, static_cast<float>(layout.height) * shrink};
    Vec2 anchor = view.ToScreen(GetTransform().Position().XY());
    const float degrees = GetTransform().RotationDegrees();
    // Offset from pivot to top-left corner; pivot.y of 0 puts the whole text above the anchor.
    const Vec2 low{-pivot.x * size.x, -(1 - pivot.y) * size.y};
    // At its own size and upright, whole pixels give exactly its texels.
    if (shrink == 1 && degrees == 0) anchor = Vec2{std::round(anchor.x + low.x), std::round(anchor.y + low.y)} - low;
    auto place = [&](Vec2 offset) {
        // Screen y runs down, so the turn runs the other way.
        return anchor + Math::Rotate(offset, -degrees);
    };
    const Color tint = Color::White().WithAlpha(style.color.a);
    for (const TextLayout::Piece& piece : layout.pieces) {
        const float x0 = low.x + piece.x * shrink;
        const float x1 = x0 + piece.width * shrink;
        const float y1 = low.y + size.y;
        graphics.DrawQuad(*layout.texture, TextureVariant::Plain,
                          {place({x0, low.y}), place({x1, low.y}), place({x1, y1}), place({x0, y1})}, piece.uvMin,
                          piece.uvMax, tint);
    }
}
