#pragma once

#include "base/Localization.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
    // Seconds since 2010-01-01 08:00 UTC; 0 means no timed crate was ever opened. 64 bits, so a
    // clock before 2010 (negative) or after 2078 is held as it is.
    std::int64_t LAST_TIMED_LOOTCRATE_TIMESTAMP = 0;
    bool SOUNDFX = true;
    bool MUSIC = true;
    // What the last race paid (its award and the crates won after it), in PLAYER_COINS already:
    // written with the balance, so one write covers a race's outcome.
    int COINS_FROM_RACE = 0;
    // Per stat, the upgrade blocks bought at each engine-class level (index = level).
    std::map<Keys, std::vector<int>> UPGRADE_VALUES = DefaultUpgradeValues();
    // Names of the cosmetic bikes the player owns.
    std::map<std::string, bool> BIKES_UNLOCKED;
    // Members this build does not know (a newer build's, say), as their JSON text in file order:
    // written back after the rest, so an older build never drops them.
    std::vector<std::pair<std::string, std::string>> otherMembers;

    // This build's format; a file whose version is newer was written by a later build.
    static constexpr std::string_view CURRENT_VERSION = "v0.2";
    // What a save may hold: more is cut off on load (the file as it was kept aside), so a damaged
    // or hostile file cannot make every later save and screen carry megabytes.
    static constexpr std::size_t MAX_NAME_BYTES = 256;
    static constexpr std::size_t MAX_UPGRADE_LEVELS = 100;
    static constexpr std::size_t MAX_BIKES = 100'000;
    static constexpr std::size_t MAX_BIKE_NAME_BYTES = 256;
    static constexpr std::size_t MAX_OTHER_MEMBERS_BYTES = 1 << 20;
    // The crate stamp: any clock within this many seconds of 2010 (about 31,700 years).
    static constexpr std::int64_t MAX_TIMESTAMP_SECONDS = 1'000'000'000'000;

    // The coin ceiling: well inside int range, so a balance plus any one award never overflows.
    static constexpr int MAX_COINS = 999'999'999;

    // What the game's data allows, for KeepInRange.
    struct Limits {
        // The most upgrade blocks of each engine class, one entry per class; empty leaves the
        // engine class unchecked.
        std::vector<int> blocksPerClass;
        // Bikes in the catalogue; 0 leaves the bike indices unchecked.
        int bikeCount = 0;
        // The catalogue's bike names in its order; when given, the selected bike must be owned.
        std::vector<std::string> bikeNames;
    };

    bool operator==(const SaveState&) const = default;

    // balance + amount, held within 0..MAX_COINS.
    [[nodiscard]] static int AddCoins(int balance, std::int64_t amount);
    // The name without control characters (U+0000..U+001F, U+007F..U+009F): they would reach
    // terminals and logs as escape sequences.
    [[nodiscard]] static std::string WithoutControlCharacters(std::string_view name);
    // At most `most` bytes, never cutting a UTF-8 sequence in two.
    [[nodiscard]] static std::string CutToBytes(std::string_view text, std::size_t most);
    // True when `version` ("v0.3", "v1.10.2") is later than CURRENT_VERSION; a tag that is no
    // version at all is not.
    [[nodiscard]] static bool IsNewerVersion(std::string_view version);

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
    // is kept in otherMembers, and a member that cannot be used is mended alone, with a line in
    // `problems`: a string with bytes that are not UTF-8 (or a lone surrogate) gets U+FFFD in their
    // place, a number outside int range is held at its end, a whole number written as a string is
    // read as that number, anything else of the wrong type keeps its default.
    [[nodiscard]] static std::optional<SaveState> FromJson(std::string_view text, std::string& error,
                                                           std::vector<std::string>& problems);
};
