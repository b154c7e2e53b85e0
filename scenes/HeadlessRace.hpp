#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "race/Replay.hpp"

class World;

// Plays one whole race of the current track without a window, the bot driver on the player's
// bike, then closes the results as the continue button would (which banks the award), and prints
// the results table and the coins banked.
class HeadlessRace {
public:
    // Game time a race may take before it is called off; the bots finish well inside it.
    static constexpr float MAX_RACE_SECONDS = 600;
    // As the headless loop runs them: the same frames give the same race.
    static constexpr float FRAME_SECONDS = 1.f / 60.f;
    // After the player is done, how long the others have to finish before the table is printed.
    static constexpr float MAX_WAIT_FOR_OTHERS_SECONDS = 60;

    struct Outcome {
        // The track raced, read as the race opens (the championship is gone once the world quits).
        int track = 0;
        bool isRaceOver = false;
        bool hasPlayerCrashed = false;
        int coinsBanked = 0;
        int balance = 0;
        uint64_t frames = 0;
        // Why the progress, or the settings, did not reach the disk; empty when they did.
        std::string saveError;
        std::string settingsError;
        // One line per finisher: place, name, time as the results list shows it.
        std::vector<std::string> table;
        // The finishers as the race placed and timed them.
        std::vector<ReplayResult> finishers;
    };

    // Called after every frame of the race, for a report that watches the race or sets up the bikes.
    using FrameHook = std::function<void(World&)>;

    // Loads "Game" into `world` and runs it to the end of the race, in frames of `frameSeconds`
    // (0: the longest frame that still runs every physics step).
    [[nodiscard]] static Outcome Play(World& world, const FrameHook& afterFrame = {}, float frameSeconds = FRAME_SECONDS);
    static void Print(const Outcome& outcome, std::FILE* out);
    // The exit status of a run whose progress could not be saved (a full disk, a read-only folder).
    static constexpr int NOT_SAVED_STATUS = 4;

    // Play, save the settings, print; the process exit status: 0, 1 when the race did not end,
    // NOT_SAVED_STATUS when the progress was not saved.
    static int Run(World& world);

    // Plays `replay` back in frames of as many physics steps as a frame takes (the race is the same at
    // any frame rate, and long frames spend less on the screens) and prints its results table as the race printed it, then whether every
    // finisher came in at the recorded time and place. Nothing is paid or saved. The exit status:
    // 0 when the race came out as recorded, 1 when not.
    static int RunReplay(World& world, const Replay& replay, const std::string& file);
    // The first way the played-back finishers differ from the recorded ones; empty when they agree.
    [[nodiscard]] static std::string CompareResults(const std::vector<ReplayResult>& recorded,
                                                    const std::vector<ReplayResult>& played);
};
