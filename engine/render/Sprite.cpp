/*
 * Works out which texture pixels a sprite shows, its world size and its texture coordinates, with
 * Region as the common source so that they agree.
 */
#include "engine/render/Sprite.hpp"

#include "engine/render/ArtDensity.hpp"

Sprite Sprite::Load(std::string_view artName, Vec2 pivot) {
    Sprite sprite;
    sprite.texture = Texture::Load(artName);
    sprite.pivot = pivot;
    sprite.pixelsPerUnit = ArtDensity::For(artName);
    return sprite;
}

PixelRect Sprite::Region() const {
    if (!texture) return {};
    // Both sides must be positive; otherwise the whole texture is used.
    if (region.width > 0 && region.height > 0) return region;
    return {0, 0, texture->Width(), texture->Height()};
}

Vec2 Sprite::Size() const {
    const PixelRect r = Region();
    // A density of zero or less counts as 1, which avoids dividing by zero.
    const float perUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
    return {static_cast<float>(r.width) / perUnit, static_cast<float>(r.height) / perUnit};
}

Vec2 Sprite::UvMin() const {
    if (!texture || texture->Width() == 0 || texture->Height() == 0) return {};
    const PixelRect r = Region();
    return {static_cast<float>(r.x) / static_cast<float>(texture->Width()),
            static_cast<float>(r.y) / static_cast<float>(texture->Height())};
}

Vec2 Sprite::UvMax() const {
    if (!texture || texture->Width() == 0 || texture->Height() == 0) return {1, 1};
    // A region at x 64, 64 wide, in a 256-wide texture spans u 0.25 to 0.5.
    const PixelRect r = Region();
    return {static_cast<float>(r.x + r.width) / static_cast<float>(texture->Width()),
            static_cast<float>(r.y + r.height) / static_cast<float>(texture->Height())};
}
