#pragma once

#include "engine/render/Texture.hpp"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

// The SDL side of a texture. Art is decoded from its file on first use (so art that is never
// shown is never decoded) and its pixels are dropped once uploaded, to be read again only if a
// derived variant is wanted later; pixels made in memory (text) are kept.
struct Texture::Impl {
    std::string name;
    // The PNG it is read from; empty for pixels made in memory.
    std::string path;
    SDL_Surface* surface = nullptr;
    int width = -1;
    int height = -1;
    bool isMissing = false;
    SDL_Renderer* uploadedTo = nullptr;
    std::array<SDL_Texture*, static_cast<size_t>(TextureVariant::Count)> uploaded{};
    // Unique per upload in the run, so a frame drawn with a new texture never compares equal to
    // one drawn with an old texture that happened to live at the same address.
    std::array<uint64_t, static_cast<size_t>(TextureVariant::Count)> uploadSerials{};

    ~Impl();
    void ReleaseUploads();
    // Decodes the file if its pixels are not in memory; a bad file becomes the magenta stand-in.
    SDL_Surface* EnsureSurface();
    // Learns the size, from the PNG header when it can (no decoding), else by decoding.
    void EnsureSize();
    // The variant's texture on this renderer, made on first use; nullptr if the upload fails.
    SDL_Texture* Upload(SDL_Renderer* renderer, TextureVariant variant);
};

namespace TextureUploads {
// Drops every upload to the renderer about to be destroyed.
void ReleaseAll(SDL_Renderer* renderer);
}  // namespace TextureUploads

// Takes ownership of an RGBA32 surface.
std::shared_ptr<Texture> MakeTextureFromSurface(std::string name, SDL_Surface* surface);
