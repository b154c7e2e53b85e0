#pragma once

#include "engine/platform/AtomicFile.hpp"

#include <filesystem>
#include <string>
#include <string_view>

// This process's hold on the data folder: one game at a time per folder, or two copies would each
// write their own progress over the other's. The kernel lets go when the process ends, however it
// ends, so a crash leaves no stale lock.
class DataFolderLock {
public:
    enum class Status { Held, TakenByAnother, Unavailable };

    DataFolderLock(Status lockStatus, std::string lockError, int descriptor);
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&&) = delete;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    [[nodiscard]] Status GetStatus() const { return status; }
    // Says why the lock is not held, and what to do.
    [[nodiscard]] const std::string& Error() const { return error; }

private:
    Status status;
    std::string error;
    int fd;
};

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

    // The lock file in Path().
    static constexpr std::string_view LOCK_FILE_NAME = ".lock";
    // Takes the folder for as long as the result lives. Once held, the temporary files that a
    // killed run left in the folder and its subfolders are removed. A folder where no lock file can
    // be made (read-only) is Unavailable: nothing can be saved there, so the game may still run.
    [[nodiscard]] static DataFolderLock Lock();
};
