#pragma once

#include "engine/render/Renderer.hpp"
#include "engine/render/TextRasterizer.hpp"

#include <string>
#include <vector>

// Text placed in the world (a floating label over a bike, a sign): drawn at its object's position,
// `style.pixelSize` being the height in world units at camera scale 1.
class TextRenderer : public Renderer {
public:
    std::string text;
    TextStyle style;
    // Which point of the text sits on the object: 0..1 from the bottom-left.
    Vec2 pivot{0.5f, 0.5f};
    // The largest scale the text is animated to: it is rasterised at that size once and drawn
    // smaller, instead of being rasterised again at every step of a growing animation.
    float largestScale = 1;
    // Strings it will show later, rasterised with its first draw (see Text::preparedTexts).
    std::vector<std::string> preparedTexts;
    // A reader's larger text, as a canvas's textScale: drawn this much larger than `style.pixelSize`.
    // Only labels that follow it (`followsTextScale`) are set, those with room around them to grow.
    float textScale = 1;
    bool followsTextScale = false;

    // The height it is drawn at, in world units at camera scale 1.
    [[nodiscard]] int DrawnPixelSize() const;

    void Draw(const CameraView& view, Graphics& graphics) override;
    // Rasterises (and hands the window) its string and prepared strings as `view` would draw them.
    // At most `most` prepared strings not rasterised yet at a call.
    void Prepare(const CameraView& view, size_t most = SIZE_MAX);

private:
    TextCacheEntry cache;
    // The on-screen scale the text is rasterised at: kept while the camera zooms out (the text is
    // drawn smaller), changed when it is wanted larger or at less than half of it.
    float rasterScale = 0;
    // The look it is rasterised in under `view`.
    [[nodiscard]] TextStyle RasterStyle(const CameraView& view);
};
