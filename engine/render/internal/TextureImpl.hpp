#pragma once

#include "engine/render/Texture.hpp"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Which parts of a picture are see-through, on a coarse grid of texel cells, so large draws can skip
// the empty cells and draw the solid ones without blending. A software GL driver pays for every
// pixel it shades, empty or not, and blending costs it almost half again.
struct TextureCoverage {
    enum class Cell : uint8_t { Empty, Solid, Mixed };
    int columns = 0;
    int rows = 0;
    // Texel bounds of the cells: column c spans [columnEdges[c], columnEdges[c + 1]).
    std::vector<int> columnEdges;
    std::vector<int> rowEdges;
    std::vector<Cell> cells;
    bool isSolid = false;
    // The texels that are not fully clear: [shownLeft, shownRight) x [shownTop, shownBottom),
    // empty for a picture clear all over. A draw is trimmed to them.
    int shownLeft = 0, shownTop = 0, shownRight = 0, shownBottom = 0;

    [[nodiscard]] bool IsKnown() const { return columns > 0; }
    [[nodiscard]] Cell At(int column, int row) const { return cells[static_cast<size_t>(row * columns + column)]; }
    // From straight-alpha RGBA32 pixels.
    static TextureCoverage Measure(const SDL_Surface& surface);
};

// A file being decoded away from the main thread; the decoder drops the pixels if nobody wants
// them any more when it is done.
struct PendingDecode;

// The SDL side of a texture. Art is decoded from its file on first use (so art that is never
// shown is never decoded) and its pixels are dropped once uploaded, to be read again only if a
// derived variant is wanted later. Pixels made in memory are kept, unless they can be made again
// (text).
struct Texture::Impl {
    std::string name;
    // The PNG it is read from; empty for pixels made in memory.
    std::string path;
    // Makes the pixels again, for pixels made in memory that need not be kept; may give nullptr.
    std::function<SDL_Surface*()> remake;
    SDL_Surface* surface = nullptr;
    int width = -1;
    int height = -1;
    bool isMissing = false;
    // Sampled linearly when drawn at another size (text); pictures are sampled at the nearest texel.
    bool isSmooth = false;
    SDL_Renderer* uploadedTo = nullptr;
    std::array<SDL_Texture*, static_cast<size_t>(TextureVariant::Count)> uploaded{};
    // Unique per upload in the run, so a frame drawn with a new texture never compares equal to
    // one drawn with an old texture that happened to live at the same address.
    std::array<uint64_t, static_cast<size_t>(TextureVariant::Count)> uploadSerials{};
    // Learnt from the pixels at the first upload; the variants share the picture's alpha.
    TextureCoverage coverage;
    // The share of the picture's pixels each side the uploads are made at (1: whole), and the
    // most any draw asked for so far (0: not asked, whole).
    float uploadedScale = 1;
    float shownScale = 0;
    // While set, an upload keeps the decoded pixels for the next variant's upload.
    bool isSurfaceHeld = false;
    // Set while queued variant uploads hold the pixels (Graphics::QueuePreload).
    bool isHeldForVariants = false;
    // Set while the file is being decoded on the decoding thread.
    std::shared_ptr<PendingDecode> pending;

    ~Impl();
    void ReleaseUploads();
    // Decodes the file if its pixels are not in memory; a bad file becomes the magenta stand-in.
    SDL_Surface* EnsureSurface();
    // Starts decoding the file on the decoding thread, if its pixels are not in memory.
    void DecodeAhead();
    // Whether the pixels are in memory or the file needs no more waiting for.
    [[nodiscard]] bool IsDecoded() const;
    // Learns the size, from the PNG header when it can (no decoding), else by decoding.
    void EnsureSize();
    void ShowAtMost(float scale);
    // Frees the decoded pixels once every variant wanted is uploaded, when they can be read again.
    void DropRereadablePixels();
    // The variant's texture on this renderer, made on first use; nullptr if the upload fails.
    SDL_Texture* Upload(SDL_Renderer* renderer, TextureVariant variant);
};

namespace TextureUploads {
// Drops every upload to the renderer about to be destroyed.
void ReleaseAll(SDL_Renderer* renderer);
// Destroys the uploads replaced by larger ones, which the frame being recorded may still draw:
// called once a frame has been sent.
void DestroyReplaced();
// Gives the memory of pictures freed after their upload back to the system (off this thread):
// called when a scene's preparation is done.
void ReturnFreedMemory();
}  // namespace TextureUploads

// The straight-alpha RGBA32 surface averaged down to width x height (each side at most the
// source's), every source texel weighted by the area it covers and by its alpha, so clear texels
// darken no edge; nullptr when it cannot be made.
SDL_Surface* ShrinkSurface(const SDL_Surface& source, int width, int height);

// Takes ownership of an RGBA32 surface.
std::shared_ptr<Texture> MakeTextureFromSurface(std::string name, SDL_Surface* surface);
