#pragma once

#include "engine/core/Math.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// Straight-alpha RGBA pixels, top row first: screenshots and read-backs.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    [[nodiscard]] bool IsEmpty() const { return width == 0 || height == 0; }
    // 0..1 per channel; (0, 0) is the top-left pixel.
    [[nodiscard]] Color At(int x, int y) const;
    // Share of pixels within `tolerance` (0..1 per channel) of `color`, ignoring alpha.
    [[nodiscard]] float ShareNear(Color color, float tolerance) const;

    [[nodiscard]] static std::optional<PixelImage> LoadPng(const std::filesystem::path& path);
    [[nodiscard]] bool SavePng(const std::filesystem::path& path) const;
};
