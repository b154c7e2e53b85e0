#pragma once

#include "engine/render/Renderer.hpp"
#include "engine/render/TextRasterizer.hpp"

#include <string>

// Text placed in the world (a floating label over a bike, a sign): drawn at its object's position,
// `style.pixelSize` being the height in world units at camera scale 1.
class TextRenderer : public Renderer {
public:
    std::string text;
    TextStyle style;
    // Which point of the text sits on the object: 0..1 from the bottom-left.
    Vec2 pivot{0.5f, 0.5f};

    void Draw(const CameraView& view, Graphics& graphics) override;

private:
    TextCacheEntry cache;
};
