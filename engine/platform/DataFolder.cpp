/*
 * Resolves the folder for the game's private data, creates and checks it on request, and takes a
 * kernel lock on it so that one process at a time uses it. Ensure and Lock both call Path() anew,
 * so an override changed between the two makes them act on different folders. Lock does not create
 * the folder, so on a first run Ensure has to succeed before it. Expected failures come back as a
 * message in the result.
 */
#include "engine/platform/DataFolder.hpp"

#include "engine/core/Log.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr const char* APP_FOLDER = "flipwheel";

// A local static is built on first use, so the override is ready even for code that runs during
// static initialisation.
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

// The user database is asked only when $HOME is unset or empty. The last resort is relative, so it
// then depends on the directory the game was started from.
std::filesystem::path HomeFolder() {
    if (auto home = FromEnv("HOME")) return *home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir) {
        return entry->pw_dir;
    }
    Log::Warn("Neither $HOME nor the user database names a home folder; keeping data in the current folder");
    return ".";
}

// Compares whole parts: "a/../b" is refused while "a..b" passes. An empty path has no parts and
// passes, which lets Ensure() without an argument mean the data folder itself.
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
    // Must come before anything is created: joining an absolute name with "/" drops the left side,
    // so "/tmp" would give "/tmp" and not a subfolder.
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

DataFolderLock::DataFolderLock(Status lockStatus, std::string lockError, int descriptor)
    : status(lockStatus), error(std::move(lockError)), fd(descriptor) {}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : status(other.status), error(std::move(other.error)), fd(other.fd) {
    // The moved-from object must no longer own the descriptor, or its destructor would close it
    // and drop the lock that the new object holds.
    other.fd = -1;
}

DataFolderLock::~DataFolderLock() {
    // Closing the descriptor releases the lock. The lock file stays on disk, so finding one does
    // not mean that the folder is taken.
    if (fd >= 0) ::close(fd);
}

DataFolderLock DataFolder::Lock() {
    using Status = DataFolderLock::Status;
    const std::filesystem::path folder = Path();
    const std::filesystem::path file = folder / LOCK_FILE_NAME;
    // O_NOFOLLOW and O_NONBLOCK: a link or a pipe planted as the lock file neither redirects the
    // open nor hangs it.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        return {Status::Unavailable, fmt::format("Cannot make the lock file '{}': {}", file.string(), std::strerror(errno)),
                -1};
    }
    // LOCK_NB makes this return at once instead of waiting for the other holder. The lock belongs
    // to the open file, so a second Lock() in this process also gets TakenByAnother while the
    // first result lives.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close() may overwrite errno.
        const int code = errno;
        ::close(fd);
        if (code == EWOULDBLOCK) {
            return {Status::TakenByAnother,
                    fmt::format("Another copy of Flipwheel is running on the data folder '{}'. Close it first, or give "
                                "this one a folder of its own with --data-dir.",
                                folder.string()),
                    -1};
        }
        return {Status::Unavailable, fmt::format("Cannot lock '{}': {}", file.string(), std::strerror(code)), -1};
    }
    std::error_code ec;
    // Cleaning waits until the lock is held, since a temporary file could otherwise belong to a
    // write another copy has in progress. Only the folder and its direct subfolders are visited.
    std::vector<std::filesystem::path> folders{folder};
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        // is_directory follows links, so the second test is what keeps the cleaning from leaving
        // the data folder through one.
        if (entry.is_directory(ec) && !entry.is_symlink(ec)) folders.push_back(entry.path());
    }
    for (const std::filesystem::path& each : folders) {
        for (const std::filesystem::path& removed : RemoveLeftoverTemporaries(each)) {
            Log::Info("Removed '{}', left by a write that never finished", removed.string());
        }
    }
    return {Status::Held, {}, fd};
}
