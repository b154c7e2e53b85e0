#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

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
// On failure the target is untouched and no temporary file is left behind.
FileResult WriteFileAtomically(const std::filesystem::path& path, std::string_view text);

// The whole file as bytes. Missing, oversized (above maxBytes) and unreadable files are told apart.
FileReadResult ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes = MAX_READ_BYTES);

// Renames a damaged file beside itself as "<name>.<label>-YYYYMMDD-HHMMSS" (local time, with a
// counter if that name is taken) so that writing a fresh file never destroys what was there.
// The result's path is the new name.
FileResult KeepFileAside(const std::filesystem::path& path, std::string_view label);
