/*
 * Decides which folder the game's assets are read from and explains to the player when it is
 * unusable. Places lists the candidates in order, Root picks one of them, and Folder and Check
 * build on Root. The choice is not cached, so an override or environment change applies from the
 * next call; only the program's own folder is remembered.
 */
#include "engine/platform/AssetLocator.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdlib>
#include <optional>
#include <system_error>

// Set by the build: the install data folder, absolute and as seen from the install bin folder.
#ifndef FLIPWHEEL_INSTALL_DATA_DIR
#define FLIPWHEEL_INSTALL_DATA_DIR "/usr/local/share/flipwheel"
#endif
#ifndef FLIPWHEEL_DATA_DIR_FROM_BIN
#define FLIPWHEEL_DATA_DIR_FROM_BIN "../share/flipwheel"
#endif

namespace {

constexpr const char* ENVIRONMENT_VARIABLE = "FLIPWHEEL_ASSET_DIR";

// A function-local static, so it is built at first use and does not depend on the order in which
// other globals are set up.
std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

std::filesystem::path ProgramFolder() {
    static const std::filesystem::path folder = [] {
        // The real file behind /proc/self/exe, so a symlink to the program in ~/bin still finds its data.
        std::error_code error;
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::filesystem::current_path() : program.parent_path();
    }();
    return folder;
}

bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code form returns false for a missing or unreadable path where the plain form
    // could throw.
    return std::filesystem::is_directory(path, error);
}

bool HoldsData(const std::filesystem::path& folder) { return IsFolder(folder / "data"); }

}  // namespace

std::vector<AssetLocator::Place> AssetLocator::Places() {
    if (Override()) return {{*Override(), "--assets"}};
    // A variable that is set but empty counts as not set.
    if (const char* value = std::getenv(ENVIRONMENT_VARIABLE); value && *value) {
        return {{value, fmt::format("${}", ENVIRONMENT_VARIABLE)}};
    }
    // A program in /opt/game/bin gives /opt/game/share/flipwheel with the default relative path,
    // the ".." being folded away.
    return {
        {(ProgramFolder() / FLIPWHEEL_DATA_DIR_FROM_BIN).lexically_normal(), "next to the program"},
        {FLIPWHEEL_INSTALL_DATA_DIR, "the install folder"},
    };
}

std::filesystem::path AssetLocator::Root() {
    const std::vector<Place> places = Places();
    // A single place means an override or the environment, which is used even without a data
    // folder.
    if (places.size() == 1) return places.front().folder;
    // Looked up on every call (a few stat calls, only while loading), so tests may change the
    // environment between cases.
    for (const Place& place : places) {
        if (HoldsData(place.folder)) return place.folder;
    }
    // Nothing was found, but callers still get a path, and Check then reports every place
    // searched.
    return places.front().folder;
}

std::filesystem::path AssetLocator::Folder(std::string_view name) { return Root() / name; }

void AssetLocator::SetOverride(const std::filesystem::path& folder) {
    if (folder.empty()) {
        Override().reset();
    } else {
        Override() = folder;
    }
}

std::string AssetLocator::Check() {
    const std::filesystem::path root = Root();
    std::vector<std::string_view> missing;
    for (std::string_view name : SUBFOLDERS) {
        if (!IsFolder(root / name)) missing.push_back(name);
    }
    if (missing.empty()) return {};
    std::string message;
    // Without data/ the folder is probably the wrong one, so the places searched help more than a
    // list of missing subfolders.
    if (!HoldsData(root)) {
        message = "The game's assets were not found. Searched:\n";
        for (const Place& place : Places()) {
            message += fmt::format("  {} ({})\n", place.folder.string(), place.origin);
        }
    } else {
        message = fmt::format("The asset folder {} is incomplete: it has no {} folder.\n", root.string(),
                              fmt::join(missing, ", "));
    }
    message += "Build or install the game, or give a folder holding data, loc, art, fonts and sound with --assets DIR.";
    return message;
}
