#include "engine/platform/AtomicFile.hpp"

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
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
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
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

FileResult WriteFileAtomically(const std::filesystem::path& path, std::string_view text) {
    FileResult result;
    result.path = path;
    if (path.filename().empty()) {
        result.error = fmt::format("Cannot write '{}': the path names no file", path.string());
        return result;
    }
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // Hidden and in the same folder, so the final rename never crosses a file system.
    std::string pattern = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    FileDescriptor file(::mkostemp(name.data(), O_CLOEXEC));
    if (file.Get() < 0) {
        result.error = fmt::format("Cannot write '{}': cannot create a temporary file in '{}': {}", path.string(),
                                   folder.string(), ErrnoText(errno));
        return result;
    }
    const std::string temporary(name.data());
    auto fail = [&](std::string_view step, int code) {
        ::unlink(temporary.c_str());
        result.error = fmt::format("Cannot write '{}': {} failed: {}", path.string(), step, ErrnoText(code));
        return result;
    };

    // mkostemp makes the file private (0600); an existing target keeps its own permissions.
    struct stat existing {};
    const mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
    if (::fchmod(file.Get(), mode) != 0) return fail("setting permissions", errno);
    if (!WriteAll(file.Get(), text)) return fail("write", errno);
    if (::fsync(file.Get()) != 0) return fail("flush to disk", errno);
    if (file.Close() != 0) return fail("close", errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("rename over the old file", errno);
    SyncFolder(folder);
    result.ok = true;
    return result;
}

FileReadResult ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    FileReadResult result;
    auto fail = [&](ReadFailure failure, std::string error) {
        result.failure = failure;
        result.error = std::move(error);
        result.text.clear();
        return result;
    };
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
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
