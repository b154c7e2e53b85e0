#pragma once

#include <filesystem>
#include <string_view>

// Where the built art (PNG rasterised from the SVG sources) and the fonts are found at run time:
// $FLIPWHEEL_ART_DIR / $FLIPWHEEL_FONT_DIR, else next to the program (../art, ../fonts from bin/).
class AssetFolders {
public:
    [[nodiscard]] static std::filesystem::path Art();
    [[nodiscard]] static std::filesystem::path Fonts();
    // A file in the first folder that has it: the built fonts folder, then the system font folders.
    [[nodiscard]] static std::filesystem::path FindFont(std::string_view fileName);
};
