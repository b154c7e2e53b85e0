#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Outcome of a file or folder operation: on failure, `error` says which file and why.
struct FileResult {
    bool ok = false;
    std::string error;
    // The file written, the folder made, or where a file was kept aside.
    std::filesystem::path path;

    explicit operator bool() const noexcept { return ok; }
};

enum class ReadFailure { None, Missing, TooLarge, Unreadable };

struct FileReadResult {
    bool ok = false;
    ReadFailure failure = ReadFailure::None;
    std::string text;
    std::string error;
};

// Our files are small JSON documents; anything bigger is damage, refused before it can eat memory.
inline constexpr std::uintmax_t MAX_READ_BYTES = 16u * 1024u * 1024u;

// Writes a temporary file in the target's folder, flushes it to disk and renames it over the target,
// so a crash at any point leaves either the old content or the new one, never a torn file.
// On failure the target is untouched and no temporary file is left behind. A symbolic link is
// written through (the file it points to gets the content, the link stays); a target that exists
// but is no regular file (a pipe, a device, a folder) is refused.
// Flushed: the content has reached the disk when this returns (two flushes, the file and its folder).
// Unflushed: still renamed into place whole, but left to the system to write out. Only for a file the
// game makes again whenever it is missing or damaged (a default written on first start), so that a
// crash or a power cut before the system writes it loses nothing.
enum class Durability { Flushed, Unflushed };
FileResult WriteFileAtomically(const std::filesystem::path& path, std::string_view text,
                               Durability durability = Durability::Flushed);

// How many times this process has flushed a file or a folder to disk through WriteFileAtomically
// for files in `folder`: each write costs two (the file, then its folder), and on a player's disk
// each costs milliseconds.
[[nodiscard]] std::uint64_t DiskFlushesSoFar(const std::filesystem::path& folder);

// Marks the temporary files of WriteFileAtomically: ".<name>.tmp-XXXXXX".
inline constexpr std::string_view TEMPORARY_MARK = ".tmp-";

// Deletes the temporary files a killed write left in `folder` (not below it) and returns their
// paths. Only safe while no other process writes there (see DataFolder::Lock).
std::vector<std::filesystem::path> RemoveLeftoverTemporaries(const std::filesystem::path& folder);

// The whole file as bytes. Missing, oversized (above maxBytes) and unreadable files are told apart;
// anything but a regular file (a pipe, a device) is unreadable, refused without waiting on it.
FileReadResult ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes = MAX_READ_BYTES);

// Renames a damaged file beside itself as "<name>.<label>-YYYYMMDD-HHMMSS" (local time, with a
// counter if that name is taken) so that writing a fresh file never destroys what was there.
// The result's path is the new name.
FileResult KeepFileAside(const std::filesystem::path& path, std::string_view label);
