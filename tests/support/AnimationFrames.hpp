#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"
#include "presentation/SpriteAnimation.hpp"

// Animations made of one-pixel frames named after themselves, so a test can tell which frame shows.
namespace AnimationFrames {

inline Sprite Frame(const std::string& name) {
    Sprite sprite;
    sprite.texture = Texture::FromPixels(name, 1, 1, {255, 255, 255, 255});
    return sprite;
}

inline SpriteAnimation Animation(const std::string& name, float fps, bool loop, const std::vector<std::string>& frames) {
    SpriteAnimation animation(name, fps, 0, loop);
    for (const std::string& frame : frames) animation.sprites.push_back(Frame(frame));
    return animation;
}

}  // namespace AnimationFrames
