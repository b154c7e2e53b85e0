#include "engine/platform/DataFolder.hpp"

#include "engine/core/Log.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace {

constexpr const char* APP_FOLDER = "flipwheel";

std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> path;
    return path;
}

// An unset variable and an empty one mean the same, as the XDG rules ask.
std::optional<std::filesystem::path> FromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path HomeFolder() {
    if (auto home = FromEnv("HOME")) return *home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir) {
        return entry->pw_dir;
    }
    Log::Warn("Neither $HOME nor the user database names a home folder; keeping data in the current folder");
    return ".";
}

bool IsPlainRelative(const std::filesystem::path& path) {
    if (path.is_absolute() || path.has_root_path()) return false;
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

std::filesystem::path DataFolder::Path() {
    if (Override()) return *Override();
    if (auto dir = FromEnv("FLIPWHEEL_DATA_DIR")) return *dir;
    // The XDG rules say a relative $XDG_DATA_HOME is invalid and must be ignored.
    if (auto xdg = FromEnv("XDG_DATA_HOME"); xdg && xdg->is_absolute()) return *xdg / APP_FOLDER;
    return HomeFolder() / ".local" / "share" / APP_FOLDER;
}

void DataFolder::SetOverride(const std::filesystem::path& path) {
    if (path.empty()) {
        Override().reset();
    } else {
        Override() = path;
    }
}

void DataFolder::ClearOverride() { Override().reset(); }

FileResult DataFolder::Ensure(std::string_view subfolder) {
    FileResult result;
    const std::filesystem::path relative(subfolder);
    result.path = Path() / relative;
    if (!IsPlainRelative(relative)) {
        result.error = fmt::format("Refusing data subfolder '{}': it must be a relative name without '..'", subfolder);
        return result;
    }
    const std::string folder = result.path.string();
    std::error_code ec;
    std::filesystem::create_directories(result.path, ec);
    if (ec) {
        result.error = fmt::format("Cannot create the data folder '{}': {}", folder, ec.message());
        return result;
    }
    if (!std::filesystem::is_directory(result.path, ec)) {
        result.error = fmt::format("Cannot use the data folder '{}': it exists but is not a folder", folder);
        return result;
    }
    // access() also reports a read-only file system, and lets root through, as the kernel would.
    if (::access(result.path.c_str(), W_OK | X_OK) != 0) {
        result.error = fmt::format("Cannot write to the data folder '{}': {}", folder, std::strerror(errno));
        return result;
    }
    result.ok = true;
    return result;
}
