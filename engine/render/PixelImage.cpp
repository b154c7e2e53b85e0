/*
 * Reads, writes and samples images held as tightly packed rows of four bytes per pixel, using SDL
 * surfaces only as a passing form between the file and the vector.
 */
#include "engine/render/PixelImage.hpp"

#include "engine/core/Log.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

// Last: routes the media library calls below through the table that opens them when first used.
#include "engine/platform/internal/MediaCalls.hpp"

// Has no bounds check, so x and y must lie inside the image. At width 10, pixel (3, 2) starts at
// byte (2 * 10 + 3) * 4 = 92.
Color PixelImage::At(int x, int y) const {
    const size_t index = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[index] / 255.f, rgba[index + 1] / 255.f, rgba[index + 2] / 255.f, rgba[index + 3] / 255.f};
}

float PixelImage::ShareNear(Color color, float tolerance) const {
    if (IsEmpty()) return 0;
    size_t near = 0;
    // Compared in byte units: a tolerance of 0.1 allows a difference of 25.5 in each colour
    // channel.
    const float limit = tolerance * 255.f;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        if (std::abs(rgba[i] - color.r * 255.f) <= limit && std::abs(rgba[i + 1] - color.g * 255.f) <= limit &&
            std::abs(rgba[i + 2] - color.b * 255.f) <= limit) {
            ++near;
        }
    }
    return static_cast<float>(near) / static_cast<float>(static_cast<size_t>(width) * static_cast<size_t>(height));
}

std::optional<PixelImage> PixelImage::LoadPng(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("Image '{}' could not be read: {}", path.string(), IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, as At expects.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!surface) return std::nullopt;
    PixelImage image;
    image.width = surface->w;
    image.height = surface->h;
    const size_t rowBytes = static_cast<size_t>(surface->w) * 4;
    image.rgba.resize(rowBytes * static_cast<size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y) {
        // Copied row by row because a surface's pitch may be wider than its pixels, while `rgba`
        // has no padding.
        std::memcpy(image.rgba.data() + static_cast<size_t>(y) * rowBytes,
                    static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch, rowBytes);
    }
    SDL_FreeSurface(surface);
    return image;
}

bool PixelImage::SavePng(const std::filesystem::path& path) const {
    if (IsEmpty()) return false;
    // The surface borrows `rgba` instead of copying it, so freeing the surface leaves the pixels
    // alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool isSaved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!isSaved) Log::Error("Screenshot '{}' could not be written: {}", path.string(), IMG_GetError());
    SDL_FreeSurface(surface);
    return isSaved;
}
