#include "engine/render/AssetFolders.hpp"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace {

std::filesystem::path ProgramFolder() {
    static const std::filesystem::path folder = [] {
        char* base = SDL_GetBasePath();
        std::filesystem::path path = base ? std::filesystem::path(base) : std::filesystem::current_path();
        SDL_free(base);
        return path;
    }();
    return folder;
}

std::filesystem::path FromEnvironmentOr(const char* variable, std::string_view sibling) {
    if (const char* value = std::getenv(variable); value && *value) return value;
    return (ProgramFolder() / ".." / sibling).lexically_normal();
}

}  // namespace

std::filesystem::path AssetFolders::Art() { return FromEnvironmentOr("FLIPWHEEL_ART_DIR", "art"); }

std::filesystem::path AssetFolders::Fonts() { return FromEnvironmentOr("FLIPWHEEL_FONT_DIR", "fonts"); }

std::filesystem::path AssetFolders::FindFont(std::string_view fileName) {
    // The build copies the fonts it needs; the system folders are where their Debian packages put them.
    const std::filesystem::path candidates[] = {
        Fonts(),
        "/usr/share/fonts/truetype/comfortaa",
        "/usr/share/fonts/truetype/wqy",
    };
    std::error_code error;
    for (const auto& folder : candidates) {
        std::filesystem::path path = folder / fileName;
        if (std::filesystem::exists(path, error)) return path;
    }
    return Fonts() / fileName;
}
