#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "career/BikeColor.hpp"
#include "career/BikeUpgradeData.hpp"
#include "career/LevelType.hpp"
#include "data/RiderStyle.hpp"

struct BikeInfo;
struct LevelInfo;

// The player's button, one state per physics step from the start of the race, kept as runs of
// equal states: the first run is released (it may be empty), then held, released, and so on. A
// step past the end is released.
class ReplayButtonTrack {
public:
    void Append(bool isHeld);
    [[nodiscard]] bool IsHeldAt(uint64_t step) const;
    [[nodiscard]] uint64_t Steps() const { return steps; }
    [[nodiscard]] const std::vector<uint32_t>& Runs() const { return runs; }
    // Drops a last run of released steps: steps past the end read as released all the same.
    void TrimReleasedEnd();
    // Replaces the runs; false (and nothing changed) when a run other than the first is empty.
    bool SetRuns(std::vector<uint32_t> lengths);

private:
    std::vector<uint32_t> runs;
    uint64_t steps = 0;
    // Where IsHeldAt looked last: playback asks for step after step.
    mutable size_t cursorRun = 0;
    mutable uint64_t cursorStart = 0;
};

// One racer as the race built it: enough to build the same bike again.
struct ReplayRacer {
    std::string name;
    bool isPlayer = false;
    BikeColor color = BikeColor::BLUE;
    BikeUpgradeData modifiers;
    // The cosmetic bike by name; empty for none, an unknown name rides the plain bike.
    std::string bike;
    // How the computer rides this bike.
    RiderStyle rider;
};

// One finisher as the results list showed it.
struct ReplayResult {
    int place = 0;
    std::string name;
    // Seconds from the start, the moment the line was crossed.
    double time = 0;
    bool isPlayer = false;
    bool operator==(const ReplayResult&) const = default;
};

// A whole race: what laid the track and built the bikes, the player's button at every step, and
// the results it came to. The track, the bots and the physics are the game's own and follow from
// these, so a replay plays back only in the version of the game that recorded it.
struct Replay {
    // Raised when the file layout changes; a newer file is refused, never misread.
    static constexpr int FORMAT = 1;
    // A race on the longest track is a few kilobytes; anything far above is no replay of ours.
    static constexpr size_t MAX_FILE_BYTES = 256 * 1024;
    static constexpr size_t MAX_RACERS = 5;
    static constexpr size_t MAX_NAME_BYTES = 64;
    // An hour of steps: a race is called off long before.
    static constexpr uint64_t MAX_STEPS = 60 * 60 * 60;

    std::string gameVersion;
    int track = 1;
    LevelType levelType = LevelType::NORMAL;
    int trackMinLength = 0;
    int trackMaxLength = 0;
    // The player's engine class (0 for 50 CC): longer tracks in higher classes.
    int engineClass = 0;
    // The reward box's chance in percent, as the remote configuration gave it.
    int rewardBoxRate = 0;
    // Seeds the bots' draws, one seed per racer in order.
    int seed = 0;
    std::vector<ReplayRacer> racers;
    ReplayButtonTrack button;
    std::vector<ReplayResult> results;

    // The player's finish time, if it is among the results.
    [[nodiscard]] std::optional<double> PlayerTime() const;
    // The track as the championship would hand it to the race, with racer records built from `racers`
    // (cosmetics looked up in the catalogue by name).
    [[nodiscard]] LevelInfo MakeLevel() const;
};

// The replay file: UTF-8 JSON (see the README for its members).
[[nodiscard]] std::string WriteReplay(const Replay& replay);

struct ReplayReadResult {
    std::optional<Replay> replay;
    // Why the text is no replay this game can play; empty when it is one.
    std::string error;
};

// Reads a replay file's text and checks it against this game: the layout's format, the game version
// that recorded it, and every member in range. Never throws.
[[nodiscard]] ReplayReadResult ReadReplay(std::string_view text, std::string_view gameVersion = FLIPWHEEL_VERSION);

// A replay file from the disk; the error names the file and says why it is refused.
[[nodiscard]] ReplayReadResult LoadReplayFile(const std::string& path);
