/*
 * Keeps replays as files in one folder: each race under a name made from its time, and the best
 * run of a track under the track's number. Keep writes the new race, drops the oldest ones beyond
 * the limits, and replaces the best run when the player was faster. Best reads that run back and
 * treats one it cannot use as none, while EraseAll removes both kinds. File failures are logged or
 * returned.
 */
#include "race/ReplayStore.hpp"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/platform/DataFolder.hpp"

namespace {

// The prefix tells the two kinds apart. DropOldest sees only names with RECENT_PREFIX, so best
// runs do not count towards its limits and are not removed by it.
constexpr std::string_view RECENT_PREFIX = "race-";
constexpr std::string_view BEST_PREFIX = "best-track-";
constexpr std::string_view EXTENSION = ".json";

// The last races, oldest first: their names sort by the time they were written.
std::vector<std::filesystem::directory_entry> RecentFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::directory_entry> files;
    std::error_code error;
    // The error_code forms keep a missing or unreadable folder from throwing; the list is then
    // empty or ends early.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(RECENT_PREFIX) && name.ends_with(EXTENSION) && it->is_regular_file(error)) files.push_back(*it);
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    return files;
}

// Removes files from the front until both the count and the total size fit. Were the limit 10, 12
// files would lose the first two. The last file stays even when it alone is over the size limit.
void DropOldest(const std::filesystem::path& folder) {
    std::vector<std::filesystem::directory_entry> files = RecentFiles(folder);
    std::uintmax_t total = 0;
    std::error_code error;
    for (const auto& file : files) total += file.file_size(error);
    size_t first = 0;
    while (first + 1 < files.size() && (files.size() - first > ReplayStore::MAX_RECENT || total > ReplayStore::MAX_RECENT_BYTES)) {
        total -= files[first].file_size(error);
        std::filesystem::remove(files[first].path(), error);
        if (error) Log::Warn("The old replay {} could not be removed: {}", files[first].path().string(), error.message());
        ++first;
    }
}

std::string RecentName() {
    // Milliseconds since the epoch, zero-padded so that names sort as times; a counter keeps two
    // races of one millisecond apart.
    static uint64_t lastStamp = 0;
    auto stamp = static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    // Also covers a clock set back while the game runs: if the last stamp was 1000 and the clock
    // says 990, the name gets 1001 and still sorts last.
    if (stamp <= lastStamp) stamp = lastStamp + 1;
    lastStamp = stamp;
    return fmt::format("{}{:016}{}", RECENT_PREFIX, stamp, EXTENSION);
}

}  // namespace

std::filesystem::path ReplayStore::Folder() { return DataFolder::Path() / FOLDER_NAME; }

std::filesystem::path ReplayStore::BestPath(int track) { return Folder() / fmt::format("{}{}{}", BEST_PREFIX, track, EXTENSION); }

// The two writes are independent: if the recent file fails, the best run is still tried, and
// `error` holds the first failure.
ReplayStore::KeepResult ReplayStore::Keep(const Replay& replay) {
    KeepResult result;
    if (const FileResult folder = DataFolder::Ensure(FOLDER_NAME); !folder) {
        result.error = folder.error;
        Log::Warn("The race's replay is not kept: {}", folder.error);
        return result;
    }
    const std::string text = WriteReplay(replay);
    const std::filesystem::path recent = Folder() / RecentName();
    if (const FileResult written = WriteFileAtomically(recent, text); written) {
        result.recent = recent;
        DropOldest(Folder());
    } else {
        result.error = written.error;
        Log::Warn("The race's replay is not kept: {}", written.error);
    }
    const std::optional<double> time = replay.PlayerTime();
    // Without a time for the player, the race stays among the recent ones but cannot be a best
    // run.
    if (!time) return result;
    const std::optional<Replay> best = Best(replay.track);
    // A best file that cannot be used, such as one recorded by another game version, counts as
    // none, so the next finished run on that track replaces it whatever its time.
    const std::optional<double> bestTime = best ? best->PlayerTime() : std::nullopt;
    // An equal time keeps the older run.
    if (bestTime && *bestTime <= *time) return result;
    if (const FileResult written = WriteFileAtomically(BestPath(replay.track), text); written) {
        result.isNewBest = true;
    } else {
        if (result.error.empty()) result.error = written.error;
        Log::Warn("The track's best run is not kept: {}", written.error);
    }
    return result;
}

std::optional<Replay> ReplayStore::Best(int track) {
    const std::filesystem::path path = BestPath(track);
    std::error_code error;
    // A track without a best run is normal, so this returns without a warning.
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    ReplayReadResult read = LoadReplayFile(path.string());
    if (!read.replay) {
        Log::Warn("{}", read.error);
        return std::nullopt;
    }
    // The file name alone is not trusted: a best run copied under another track's name is refused.
    if (read.replay->track != track) {
        Log::Warn("{}: holds a run of track {}, not of track {}; it is not used", path.string(), read.replay->track, track);
        return std::nullopt;
    }
    return read.replay;
}

ReplayStore::EraseResult ReplayStore::EraseAll() {
    EraseResult result;
    const std::filesystem::path folder = Folder();
    std::error_code error;
    // Listed first: removing while the folder is read would skip entries.
    std::vector<std::filesystem::path> kept;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Files with other names in the folder are left alone.
        const bool isOurs = (name.starts_with(RECENT_PREFIX) || name.starts_with(BEST_PREFIX)) && name.ends_with(EXTENSION);
        if (isOurs) kept.push_back(it->path());
    }
    // No folder is nothing to erase; one that cannot be read is a failure like any file.
    if (error && error != std::errc::no_such_file_or_directory) {
        result.failures.push_back(fmt::format("{}: {}", folder.string(), error.message()));
    }
    for (const std::filesystem::path& path : kept) {
        // Gone already is as good as removed.
        std::error_code removeError;
        std::filesystem::remove(path, removeError);
        if (removeError) {
            result.failures.push_back(fmt::format("{}: {}", path.string(), removeError.message()));
        } else {
            // A file that was already gone gives no error, so it is counted here too.
            ++result.erased;
        }
    }
    for (const std::string& failure : result.failures) Log::Error("An old replay could not be erased: {}", failure);
    return result;
}
