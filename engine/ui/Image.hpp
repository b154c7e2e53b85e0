#pragma once

#include "engine/core/Component.hpp"
#include "engine/render/Sprite.hpp"

class Graphics;
class Canvas;

// How an image's colour is used: `Normal` multiplies the picture by it (its alpha fades it),
// `Grey` does the same on the greyscale variant, `Overlay` reads it as a flash overlay (alpha 0 the
// plain picture, higher alpha mixes the colour in).
enum class ImageMaterial : uint8_t { Normal, Grey, Overlay };

// A picture (or, without a sprite, a flat colour) filling its rect transform.
class Image : public Component {
public:
    Sprite sprite;
    Color color = Color::White();
    ImageMaterial material = ImageMaterial::Normal;
    // Whether pointer events stop here (and go to the handlers above it).
    bool raycastTarget = true;
    // Fits the picture inside the rect without stretching it.
    bool preserveAspect = false;
    // Fills the rect without stretching, cropping the picture's overflowing sides (backdrops).
    bool coversRect = false;

    Image() = default;
    explicit Image(Sprite shown) : sprite(std::move(shown)) {}

    // Sets the rect transform's size to the sprite's pixel size.
    void SetNativeSize();
    void Draw(Graphics& graphics, const Canvas& canvas, float alpha) const;
};
