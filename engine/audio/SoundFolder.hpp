#pragma once

#include <filesystem>
#include <string_view>

// Where the sounds built from the generator are found: sound/ in the game's asset folder
// (AssetLocator).
class SoundFolder {
public:
    [[nodiscard]] static std::filesystem::path Path();
    [[nodiscard]] static std::filesystem::path File(std::string_view fileName);
};
