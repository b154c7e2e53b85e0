#include "engine/platform/AtomicFile.hpp"

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string ErrnoText(int code) { return std::strerror(code); }

// Closes a descriptor on every way out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    [[nodiscard]] int Get() const { return fd; }
    // Closes now and reports the result: close can be where a delayed write error shows up.
    int Close() {
        const int result = ::close(fd);
        fd = -1;
        return result;
    }

private:
    int fd;
};

bool WriteAll(int fd, std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// A rename is only durable once the folder entry itself reaches the disk. Some file systems refuse
// to sync a folder; the file's own data is already safe then, so that is not an error.
std::map<std::filesystem::path, std::uint64_t>& Flushes() {
    static std::map<std::filesystem::path, std::uint64_t> flushes;
    return flushes;
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ++Flushes()[folder];
    ::fsync(fd);
    ::close(fd);
}

// The file a chain of symbolic links ends at (the path itself when it is no link). A dangling
// link ends at the missing file it names, which the write then creates.
std::filesystem::path FollowLinks(std::filesystem::path path, std::string& error) {
    constexpr int MAX_LINKS = 40;
    for (int hops = 0; hops < MAX_LINKS; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(path, ec)) return path;
        const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
        if (ec) {
            error = fmt::format("cannot read the link: {}", ec.message());
            return path;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    error = "too many levels of symbolic links";
    return path;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return std::string(text.data(), length);
}

}  // namespace

FileResult WriteFileAtomically(const std::filesystem::path& requested, std::string_view text, Durability durability) {
    FileResult result;
    result.path = requested;
    if (requested.filename().empty()) {
        result.error = fmt::format("Cannot write '{}': the path names no file", requested.string());
        return result;
    }
    // A player who links the file elsewhere (a synced folder, say) keeps the link: the new content
    // goes to the file it points to.
    std::string linkError;
    const std::filesystem::path path = FollowLinks(requested, linkError);
    if (!linkError.empty()) {
        result.error = fmt::format("Cannot write '{}': {}", requested.string(), linkError);
        return result;
    }
    // mkostemp makes the file private (0600); an existing target keeps its own permissions.
    mode_t mode = 0644;
    if (struct stat existing {}; ::stat(path.c_str(), &existing) == 0) {
        // A pipe or a device where our file should be is not ours to replace.
        if (!S_ISREG(existing.st_mode)) {
            result.error = fmt::format("Cannot write '{}': it is not a regular file", requested.string());
            return result;
        }
        mode = existing.st_mode & 07777;
    }
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // Hidden and in the same folder, so the final rename never crosses a file system.
    std::string pattern = (folder / ("." + path.filename().string() + std::string(TEMPORARY_MARK) + "XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    FileDescriptor file(::mkostemp(name.data(), O_CLOEXEC));
    if (file.Get() < 0) {
        result.error = fmt::format("Cannot write '{}': cannot create a temporary file in '{}': {}", requested.string(),
                                   folder.string(), ErrnoText(errno));
        return result;
    }
    const std::string temporary(name.data());
    auto fail = [&](std::string_view step, int code) {
        ::unlink(temporary.c_str());
        result.error = fmt::format("Cannot write '{}': {} failed: {}", requested.string(), step, ErrnoText(code));
        return result;
    };

    if (::fchmod(file.Get(), mode) != 0) return fail("setting permissions", errno);
    if (!WriteAll(file.Get(), text)) return fail("write", errno);
    const bool isFlushed = durability == Durability::Flushed;
    if (isFlushed) {
        ++Flushes()[folder];
        if (::fsync(file.Get()) != 0) return fail("flush to disk", errno);
    }
    if (file.Close() != 0) return fail("close", errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("rename over the old file", errno);
    if (isFlushed) SyncFolder(folder);
    result.ok = true;
    return result;
}

std::uint64_t DiskFlushesSoFar(const std::filesystem::path& folder) {
    const auto found = Flushes().find(folder);
    return found == Flushes().end() ? 0 : found->second;
}

FileReadResult ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    FileReadResult result;
    auto fail = [&](ReadFailure failure, std::string error) {
        result.failure = failure;
        result.error = std::move(error);
        result.text.clear();
        return result;
    };
    // Non-blocking, so a pipe in the file's place cannot hang the game on open; it is refused below.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.Get() < 0) {
        const int code = errno;
        if (code == ENOENT) return fail(ReadFailure::Missing, fmt::format("'{}' does not exist", path.string()));
        return fail(ReadFailure::Unreadable, fmt::format("Cannot open '{}': {}", path.string(), ErrnoText(code)));
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        return fail(ReadFailure::Unreadable, fmt::format("Cannot read '{}': {}", path.string(), ErrnoText(errno)));
    }
    if (!S_ISREG(info.st_mode)) {
        return fail(ReadFailure::Unreadable, fmt::format("Cannot read '{}': not a regular file", path.string()));
    }
    auto tooLarge = [&] {
        return fail(ReadFailure::TooLarge,
                    fmt::format("'{}' is larger than the limit of {} bytes", path.string(), maxBytes));
    };
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();

    result.text.reserve(static_cast<std::size_t>(info.st_size));
    std::array<char, 64 * 1024> chunk{};
    // The size is checked again while reading: the file may grow between fstat and read.
    while (true) {
        const ssize_t count = ::read(file.Get(), chunk.data(), chunk.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            return fail(ReadFailure::Unreadable, fmt::format("Cannot read '{}': {}", path.string(), ErrnoText(errno)));
        }
        if (count == 0) break;
        if (result.text.size() + static_cast<std::size_t>(count) > maxBytes) return tooLarge();
        result.text.append(chunk.data(), static_cast<std::size_t>(count));
    }
    result.ok = true;
    return result;
}

std::vector<std::filesystem::path> RemoveLeftoverTemporaries(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> removed;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const std::size_t mark = name.rfind(TEMPORARY_MARK);
        // ".<name>.tmp-" and the six characters mkostemp chose.
        const bool isOurs = name.size() > 1 && name[0] == '.' && mark != std::string::npos && mark > 1 &&
                            name.size() == mark + TEMPORARY_MARK.size() + 6;
        if (!isOurs || !entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        if (::unlink(entry.path().c_str()) == 0) removed.push_back(entry.path());
    }
    return removed;
}

FileResult KeepFileAside(const std::filesystem::path& path, std::string_view label) {
    FileResult result;
    const std::string base = fmt::format("{}.{}-{}", path.filename().string(), label, TimeStamp());
    std::filesystem::path target = path.parent_path() / base;
    std::error_code ec;
    // Two damaged files within one second must not overwrite each other's kept copy.
    for (int attempt = 2; std::filesystem::exists(target, ec); ++attempt) {
        target = path.parent_path() / fmt::format("{}-{}", base, attempt);
    }
    if (ec) {
        result.error = fmt::format("Cannot keep '{}' aside: {}", path.string(), ec.message());
        return result;
    }
    if (::rename(path.c_str(), target.c_str()) != 0) {
        result.error = fmt::format("Cannot keep '{}' aside as '{}': {}", path.string(), target.filename().string(),
                                   ErrnoText(errno));
        return result;
    }
    result.ok = true;
    result.path = target;
    return result;
}
