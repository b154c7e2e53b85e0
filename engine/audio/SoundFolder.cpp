#include "engine/audio/SoundFolder.hpp"

#include <cstdlib>

#ifndef FLIPWHEEL_SOUND_DIR
#define FLIPWHEEL_SOUND_DIR "assets/sound"
#endif

std::filesystem::path SoundFolder::Path() {
    if (const char* value = std::getenv("FLIPWHEEL_SOUND_DIR"); value && *value) return value;
    return FLIPWHEEL_SOUND_DIR;
}

std::filesystem::path SoundFolder::File(std::string_view fileName) { return Path() / fileName; }
