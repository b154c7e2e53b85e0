#pragma once

#include "engine/platform/AtomicFile.hpp"

#include <filesystem>
#include <string_view>

// The game's private data folder (save file, settings). Chosen, first match wins, by:
//   the override (the --data-dir option), $FLIPWHEEL_DATA_DIR, $XDG_DATA_HOME/flipwheel,
//   ~/.local/share/flipwheel.
// Read afresh on every call, so a test can point it elsewhere at any time.
class DataFolder {
public:
    [[nodiscard]] static std::filesystem::path Path();

    // An empty path clears the override.
    static void SetOverride(const std::filesystem::path& path);
    static void ClearOverride();

    // Creates Path()/subfolder (and its parents) when missing and checks that it can be written.
    // The result's path is the folder; its error names the folder. The subfolder is a plain relative
    // name: absolute names and ".." are refused.
    static FileResult Ensure(std::string_view subfolder = {});
};
