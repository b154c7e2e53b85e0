#pragma once

#include <filesystem>
#include <string_view>

// Where the sounds built from the generator are found: $FLIPWHEEL_SOUND_DIR, else the folder the
// build wrote them to.
class SoundFolder {
public:
    [[nodiscard]] static std::filesystem::path Path();
    [[nodiscard]] static std::filesystem::path File(std::string_view fileName);
};
