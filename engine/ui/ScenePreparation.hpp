#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.hpp"

class Scene;

// Prepares, a few milliseconds a frame from the next frame on, what a scene will show: every text
// of the scene, shown or hidden, rasterised as it would be drawn now, and the pictures already
// loaded from the given art folders, handed to the window. A scene calls it before play starts, so
// that no frame of play stops to decode, rasterise or upload a picture. Does nothing without a
// window (nothing is drawn there).
namespace ScenePreparation {
void PrepareScene(const Scene& scene, std::span<const std::string_view> artPrefixes);
// These pictures, plain, and in `variants` too.
void PrepareSprites(std::span<const Sprite> sprites, std::span<const TextureVariant> variants = {});
// What is still waiting, done now: called as play starts, so a slow or busy machine pays for it
// once before the first frame of play rather than in the middle of it.
void FinishPreparation();
}  // namespace ScenePreparation
