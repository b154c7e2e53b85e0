#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The one folder every asset comes from: data/ (JSON data), loc/ (translations), art/ (pictures
// rasterised at build time), fonts/ and sound/ (synthesised at build time). First match wins:
//  1. SetOverride (the --assets option), taken as given;
//  2. $FLIPWHEEL_ASSET_DIR, taken as given;
//  3. the data folder relative to the program's own folder (bin/../share/flipwheel): the build tree
//     has the installed layout, so this finds both, and a prefix moved elsewhere still works;
//  4. the data folder of the prefix the build was configured to install to.
// Places 3 and 4 count only when they hold a data/ folder. Main thread only.
class AssetLocator {
public:
    struct Place {
        std::filesystem::path folder;
        // Where the place came from, for messages: "--assets", "FLIPWHEEL_ASSET_DIR", ...
        std::string origin;
    };

    // The subfolders an asset folder must hold.
    static constexpr std::string_view SUBFOLDERS[] = {"data", "loc", "art", "fonts", "sound"};

    [[nodiscard]] static std::filesystem::path Root();
    // Root() / name, for one kind of asset.
    [[nodiscard]] static std::filesystem::path Folder(std::string_view name);
    // An empty path removes the override.
    static void SetOverride(const std::filesystem::path& folder);

    // The places searched, in order: the override or the environment alone when either is set.
    [[nodiscard]] static std::vector<Place> Places();
    // Empty when Root() holds every subfolder; else a message naming the places searched and what
    // is missing, for the player to read before the game gives up.
    [[nodiscard]] static std::string Check();
};
