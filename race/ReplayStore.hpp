#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AtomicFile.hpp"
#include "race/Replay.hpp"

// The replays kept in the data folder's "Replays" folder: the player's best run of each track
// ("best-track-<N>.json") and the last few races ("race-<time>.json"), at most MAX_RECENT of them
// and MAX_RECENT_BYTES together, the oldest dropped first. Every file is written atomically and
// apart from the save, so a full disk loses a replay, never the progress.
class ReplayStore {
public:
    static constexpr std::string_view FOLDER_NAME = "Replays";
    static constexpr size_t MAX_RECENT = 10;
    static constexpr std::uintmax_t MAX_RECENT_BYTES = 256 * 1024;

    [[nodiscard]] static std::filesystem::path Folder();
    [[nodiscard]] static std::filesystem::path BestPath(int track);

    struct KeepResult {
        // The race's own file among the last races, when it was written.
        std::filesystem::path recent;
        // The run became the track's best.
        bool isNewBest = false;
        // Why a file could not be written; empty when all went to the disk.
        std::string error;
    };
    // Keeps a finished race: among the last races, and as the track's best when the player beat it.
    static KeepResult Keep(const Replay& replay);

    // The best run of `track`, if one is kept that this game can play on that track; a file that
    // cannot be used is left as it is and named in the log.
    [[nodiscard]] static std::optional<Replay> Best(int track);

    struct EraseResult {
        int erased = 0;
        // One line for each of the store's files that could not be removed, naming it and why.
        std::vector<std::string> failures;
    };
    // Removes every best run and last race the store keeps (a new career starts without the old
    // one's ghosts); anything else in the folder is left. Each failure is logged.
    static EraseResult EraseAll();
};
