#pragma once

#include <filesystem>
#include <string_view>

// Where the built art (PNG rasterised from the SVG sources) and the fonts are found at run time:
// art/ and fonts/ in the game's asset folder (AssetLocator).
class AssetFolders {
public:
    [[nodiscard]] static std::filesystem::path Art();
    [[nodiscard]] static std::filesystem::path Fonts();
    // A file in the first folder that has it: the built fonts folder, then the system font folders.
    [[nodiscard]] static std::filesystem::path FindFont(std::string_view fileName);
};
