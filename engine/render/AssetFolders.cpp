#include "engine/render/AssetFolders.hpp"

#include "engine/platform/AssetLocator.hpp"

#include <system_error>

std::filesystem::path AssetFolders::Art() { return AssetLocator::Folder("art"); }

std::filesystem::path AssetFolders::Fonts() { return AssetLocator::Folder("fonts"); }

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
