#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Which pixels of a texture a draw uses: the picture, its pre-computed greyscale, or its white
// silhouette (alpha kept) that the flash overlay is drawn with.
enum class TextureVariant : uint8_t { Plain, Grey, Silhouette, Count };

// An image in memory, uploaded to the window's renderer on first draw. Textures are shared:
// loading the same art name twice gives the same texture. Always owned by a shared_ptr (every
// maker returns one), so a recorded frame can keep what it draws alive until it is sent.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    struct Impl;

    // Art by name, e.g. "ui/logo" for art/ui/logo.png, decoded when first drawn or measured. A
    // missing or unreadable file gives a magenta stand-in (and one log line per name), never a crash.
    [[nodiscard]] static std::shared_ptr<Texture> Load(std::string_view artName);
    // The magenta stand-in shown where art is missing.
    [[nodiscard]] static std::shared_ptr<Texture> StandIn();
    // From straight-alpha RGBA bytes, row by row from the top.
    [[nodiscard]] static std::shared_ptr<Texture> FromPixels(std::string name, int width, int height,
                                                             const std::vector<uint8_t>& rgba);
    // Forgets the art no longer used anywhere (its memory went with its last user), so the next
    // load of that name reads the file again.
    static void PurgeUnused();
    // Textures handed to the window's renderer since the program started (each variant counts):
    // each costs a frame its pixels' upload, so a race's frames should make none.
    [[nodiscard]] static uint64_t UploadCount();
    // Every art file loaded by name and still in use, in the variant each is drawn plain.
    [[nodiscard]] static std::vector<std::shared_ptr<Texture>> LoadedArt();

    explicit Texture(std::unique_ptr<Impl> impl);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    [[nodiscard]] const std::string& Name() const;
    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;
    [[nodiscard]] bool IsMissing() const;
    // Starts reading the picture's file on a thread of its own, so that its first draw or upload
    // finds the pixels decoded; IsDecoded says whether that is done (true for pixels in memory).
    void DecodeAhead() const;
    [[nodiscard]] bool IsDecoded() const;
    // Art never shown larger than `scale` of its own pixels (interface art in a small window) is
    // handed to the driver shrunk to that, smoothly averaged: the driver's copy is the largest part
    // of a picture's memory. The size kept only grows (a larger window uploads it again, from its
    // file); until this is called a picture is uploaded whole. Its size, coverage and texture
    // coordinates stay those of the whole picture.
    void ShowAtMost(float scale) const;
    // The pixels of the plain variant as uploaded (0x0 before its upload).
    [[nodiscard]] std::pair<int, int> UploadedSize() const;
    [[nodiscard]] Impl& GetImpl() const { return *impl; }

private:
    std::unique_ptr<Impl> impl;
};
