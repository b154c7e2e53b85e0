#pragma once

#include "screens/Localization.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The player's whole progress. The public fields are the save file's members, under these names and
// in this order. Read and written only through SaveSystem.
struct SaveState {
    // Written by name in the file. The values are fixed: they index the stats elsewhere.
    enum class Keys { SPEED_UPGRADE = 0, ACCEL_UPGRADE = 1, SPIN_UPGRADE = 2, BOOST_UPGRADE = 3 };
    static constexpr Keys ALL_KEYS[] = {Keys::SPEED_UPGRADE, Keys::ACCEL_UPGRADE, Keys::SPIN_UPGRADE,
                                        Keys::BOOST_UPGRADE};
    // Engine-class levels a fresh UPGRADE_VALUES array covers; shorter arrays are padded to it on load.
    static constexpr std::size_t UPGRADE_LEVELS = 20;

    // Format tag: written, never read.
    std::string version = "v0.2";
    int PLAYER_COINS = 0;
    int PLAYER_POINTS = 0;
    std::string PLAYER_NAME = Localization::DefaultPlayerName();
    int LEVELS_UNLOCKED = 1;
    int BIKE_UPGRADE_LEVEL = 0;
    int TRACK_AT_CC_UPGRADE = 1;
    int SELECTED_BIKE = 0;
    int VIDEO_TRY_BIKE = 0;
    bool TUTORIAL_COMPLETE = false;
    // Seconds; 0 means no timed crate was ever opened.
    int LAST_TIMED_LOOTCRATE_TIMESTAMP = 0;
    bool SOUNDFX = true;
    bool MUSIC = true;
    // What the last race paid (its award and the crates won after it), in PLAYER_COINS already:
    // written with the balance, so one write covers a race's outcome.
    int COINS_FROM_RACE = 0;
    // Per stat, the upgrade blocks bought at each engine-class level (index = level).
    std::map<Keys, std::vector<int>> UPGRADE_VALUES = DefaultUpgradeValues();
    // Names of the cosmetic bikes the player owns.
    std::map<std::string, bool> BIKES_UNLOCKED;

    // The coin ceiling: well inside int range, so a balance plus any one award never overflows.
    static constexpr int MAX_COINS = 999'999'999;

    // What the game's data allows, for KeepInRange.
    struct Limits {
        // The most upgrade blocks of each engine class, one entry per class; empty leaves the
        // engine class unchecked.
        std::vector<int> blocksPerClass;
        // Bikes in the catalogue; 0 leaves the bike indices unchecked.
        int bikeCount = 0;
    };

    bool operator==(const SaveState&) const = default;

    // balance + amount, held within 0..MAX_COINS.
    [[nodiscard]] static int AddCoins(int balance, std::int64_t amount);
    // The name without control characters (U+0000..U+001F, U+007F..U+009F): they would reach
    // terminals and logs as escape sequences.
    [[nodiscard]] static std::string WithoutControlCharacters(std::string_view name);

    // Brings every member into the range the game can use and strips control characters from
    // the name; one line for each member changed.
    std::vector<std::string> KeepInRange(const Limits& limits);

    [[nodiscard]] static std::map<Keys, std::vector<int>> DefaultUpgradeValues();
    [[nodiscard]] static std::string_view KeyName(Keys key);
    [[nodiscard]] static std::optional<Keys> KeyFromName(std::string_view name);

    // Every member, without indentation: what every save writes.
    [[nodiscard]] std::string ToJson() const;
    // The scalar members only, without the two maps: the file a first run creates.
    [[nodiscard]] std::string ToScalarJson() const;

    // Reads a save file's text onto a default state. Text that is not a JSON object gives nullopt
    // and the reason in `error`. Inside an object, a missing member keeps its default, an unknown one
    // is ignored, and a member of the wrong type keeps its default and adds a line to `problems`.
    [[nodiscard]] static std::optional<SaveState> FromJson(std::string_view text, std::string& error,
                                                           std::vector<std::string>& problems);
};
