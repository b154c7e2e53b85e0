// Plays the career out with the authored tables and prints when each engine class is reached, so
// the tuning can be judged with numbers. Races are won at a fixed rate, the player collects a fixed
// number of coins per ramp, and every coin goes into upgrades as soon as it can (cheapest bar first,
// then the class raise). Race crates are opened and banked by the real crate code in a throwaway
// data folder, so bike prizes, duplicates and their coins count as in the game.
//
// Assumptions, from the race tuning (assets/data/BikeTemplate.json) and the track pieces:
// - a flat tile is 270 units and a ramp piece about 810; the four piece sequences average 8.1 flat
//   tiles and 1.17 flat stretches per ramp, plus the class's extra tiles on every stretch;
// - the start area and the run-in to the goal take about 5000 units without ramps;
// - a player picks up 4 coins per ramp (ramp coins and the coins thrown out by spins);
// - a lost race is finished behind the winner three times in four (coins with the class bonus) and
//   ends in a crash once in four (half the coins, no bonus).

#include "GreedyShopper.hpp"
#include "career/Wallet.hpp"
#include "career/AICreator.hpp"
#include "career/BikeUpgradeDataHelperMethods.hpp"
#include "career/LevelController.hpp"
#include "career/LootCrate.hpp"
#include "career/SaveSystem.hpp"
#include "career/ShopSettings.hpp"
#include "career/UpgradeShop.hpp"
#include "career/VanitySettings.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/DataFolder.hpp"
#include "engine/platform/SettingsStore.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double FLAT_TILE = 270;
constexpr double RAMP_PIECE = 810;
constexpr double FLAT_TILES_PER_RAMP = 8.1;
constexpr double FLAT_STRETCHES_PER_RAMP = 1.17;
constexpr double UNITS_WITHOUT_RAMPS = 5000;
constexpr int COINS_PER_RAMP = 4;
constexpr double CRASH_SHARE_OF_LOSSES = 0.25;
constexpr int MAX_RACES = 3000;

struct Scenario {
    const char* name;
    double winRate;
    // A video for a crate after every race that gave none.
    bool watchesVideos;
};

struct ClassRow {
    int level = 0;
    int reachedAtRace = 0;
    int track = 0;
    int wins = 0;
    int coinsPerWin = 0;
    // Everything earned in the class (races and crates) over the races it took.
    int coinsEarned = 0;
    int classCost = 0;
    float opponentsAtStart = 0;
    float opponentsAtRaise = 0;
    float playerAtStart = 0;
    int racesInClass = 0;
};

int RampsOnTrack(int length, int level) {
    const double extraTiles = std::floor(static_cast<double>(LevelController::Data().extraFlatTerrainPerCC) * level);
    const double unitsPerRamp = (FLAT_TILES_PER_RAMP + extraTiles * FLAT_STRETCHES_PER_RAMP) * FLAT_TILE + RAMP_PIECE;
    return std::max(0, static_cast<int>((length - UNITS_WITHOUT_RAMPS) / unitsPerRamp));
}

int CoinsPickedUp(int track, int level) {
    const auto [minLength, maxLength] = LevelController::TrackLengthBounds(track, level);
    return RampsOnTrack((minLength + maxLength) / 2, level) * COINS_PER_RAMP;
}

float PlayerStat(const SaveState& state) {
    float sum = 0;
    for (SaveState::Keys stat : SaveState::ALL_KEYS) sum += BikeUpgradeDataHelperMethods::StatValue(state, stat);
    return sum / 4;
}

int ClassCost(int level) {
    const ShopSettingsData& shop = ShopSettings::Data();
    const auto at = static_cast<std::size_t>(level);
    const int blocks = shop.upgradeBlocks[at];
    const int perStat = blocks * shop.baseCost[at] + shop.prUpgradePriceIncrease[at] * blocks * (blocks - 1) / 2;
    return 4 * perStat + (level + 1 < ShopSettings::TotalUpgradeLevels() ? shop.CCUpgradePrice[at] : 0);
}

std::vector<ClassRow> Play(const Scenario& scenario, const std::filesystem::path& folder, int seed) {
    DataFolder::SetOverride(folder);
    std::filesystem::remove_all(folder);
    SaveSystem::ResetForTests();
    SettingsStore::ResetForTests();
    VanitySettings::ResetForTests();
    Random::InitState(seed);
    std::mt19937 luck(static_cast<std::uint32_t>(seed));
    std::uniform_real_distribution<double> chance(0, 1);

    SaveState& state = SaveSystem::Instance().GetState();
    VanitySettings::Instance().LoadBikes(true);
    std::vector<ClassRow> rows;
    auto enterClass = [&](int race, int wins) {
        ClassRow row;
        row.level = state.BIKE_UPGRADE_LEVEL;
        row.reachedAtRace = race;
        row.track = state.LEVELS_UNLOCKED;
        row.wins = wins;
        // Track 1 stands for any normal track of the class; a finals pays half as much again.
        row.coinsPerWin = Wallet::RaceAward(CoinsPickedUp(1, state.BIKE_UPGRADE_LEVEL), state.BIKE_UPGRADE_LEVEL);
        row.classCost = ClassCost(state.BIKE_UPGRADE_LEVEL);
        row.opponentsAtStart = AICreator::OpponentStrength(state, race > 0);
        row.playerAtStart = PlayerStat(state);
        rows.push_back(row);
    };
    enterClass(0, 0);
    int wins = 0;
    for (int race = 1; race <= MAX_RACES && !UpgradeShop::IsFullyUpgraded(state); ++race) {
        const int level = state.BIKE_UPGRADE_LEVEL;
        const int picked = CoinsPickedUp(state.LEVELS_UNLOCKED, level);
        const bool isWin = chance(luck) < scenario.winRate;
        const int coinsBefore = state.PLAYER_COINS;
        if (isWin) {
            ++wins;
            Wallet::Instance().Bank(state, Wallet::RaceAward(picked, level));
            state.LEVELS_UNLOCKED += 1;
        } else if (chance(luck) < CRASH_SHARE_OF_LOSSES) {
            Wallet::Instance().Bank(state, picked / 2);
        } else {
            Wallet::Instance().Bank(state, Wallet::RaceAward(picked, level));
        }
        if (isWin || scenario.watchesVideos) {
            LootCrate crate(false);
            crate.Save();
        }
        rows.back().coinsEarned += state.PLAYER_COINS - coinsBefore;
        rows.back().opponentsAtRaise = AICreator::OpponentStrength(state, false);
        if (SpendGreedily(state)) {
            rows.back().racesInClass = race - rows.back().reachedAtRace;
            enterClass(race, wins);
        }
    }
    SaveSystem::ResetForTests();
    DataFolder::ClearOverride();
    return rows;
}

// Means over many careers, with the spread of the race at which each class is reached.
void Print(const Scenario& scenario, const std::vector<std::vector<ClassRow>>& careers) {
    fmt::print("\n{}: {}% of races won{}, {} careers\n", scenario.name, static_cast<int>(scenario.winRate * 100),
               scenario.watchesVideos ? ", a crate video after every race without a win crate" : "", careers.size());
    fmt::print("{:>6} {:>8} {:>9} {:>6} {:>9} {:>10} {:>10} {:>8} {:>17} {:>10}\n", "class", "reached", "", "on",
               "races in", "race win", "coins per", "class", "opponents enter", "player");
    fmt::print("{:>6} {:>8} {:>9} {:>6} {:>9} {:>10} {:>10} {:>8} {:>17} {:>10}\n", "", "at race", "(range)",
               "track", "class", "award", "race", "cost", "-> at the raise", "enters at");
    const std::size_t classes = careers.front().size();
    for (std::size_t level = 0; level < classes; ++level) {
        double race = 0, track = 0, racesIn = 0, coins = 0, opponentsIn = 0, opponentsOut = 0, player = 0;
        int earliest = MAX_RACES, latest = 0, finished = 0, counted = 0;
        for (const auto& career : careers) {
            if (level >= career.size()) continue;
            const ClassRow& row = career[level];
            ++counted;
            race += row.reachedAtRace;
            track += row.track;
            earliest = std::min(earliest, row.reachedAtRace);
            latest = std::max(latest, row.reachedAtRace);
            opponentsIn += row.opponentsAtStart;
            opponentsOut += row.opponentsAtRaise;
            player += row.playerAtStart;
            if (row.racesInClass > 0) {
                ++finished;
                racesIn += row.racesInClass;
                coins += static_cast<double>(row.coinsEarned) / row.racesInClass;
            }
        }
        const ClassRow& first = careers.front()[level];
        const std::string racesText = finished > 0 ? fmt::format("{:.1f}", racesIn / finished) : "-";
        const std::string coinsText = finished > 0 ? fmt::format("{:.0f}", coins / finished) : "-";
        const double n = counted;
        fmt::print("{:>6} {:>8.1f} {:>9} {:>6.1f} {:>9} {:>10} {:>10} {:>8} {:>8.3f} -> {:.3f} {:>10.3f}\n",
                   fmt::format("{}CC", 50 * first.level + 50), race / n, fmt::format("{}-{}", earliest, latest),
                   track / n, racesText, first.coinsPerWin, coinsText, first.classCost, opponentsIn / n,
                   opponentsOut / n, player / n);
    }
}

}  // namespace

int main() {
    Log::SetConsoleLevel(Log::Level::Warn);
    // Crates write the save file at every banking: a memory-backed folder keeps the check quick.
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::string pattern = (base / "flipwheel-economy-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        fmt::print(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    const std::filesystem::path folder = pattern;
    constexpr int CAREERS = 40;
    const Scenario scenarios[] = {
        {"Ordinary play", 0.6, false},
        {"Struggling player", 0.4, false},
        {"Strong player", 0.8, false},
        {"Ordinary play with videos", 0.6, true},
    };
    for (const Scenario& scenario : scenarios) {
        std::vector<std::vector<ClassRow>> careers;
        for (int seed = 1; seed <= CAREERS; ++seed) careers.push_back(Play(scenario, folder / "data", seed));
        Print(scenario, careers);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
