// Plays the championship with real races, the real "Game" scene run headless with the bot driver on
// the player's bike, under a few player models, and writes what happened as CSV files for the
// balance report (tools/balance.sh runs it over many seeds in parallel and plots the files).
//
//   BalanceReport play --model greedy --seeds 1-8 --tracks 30 --out races.csv
//       plays one career per seed; one line per race.
//   BalanceReport summarize --out docs/balance races*.csv
//       reads the race lines and writes the tables the plots are drawn from, and targets.txt.
//
// A career starts from a fresh save in a data folder of its own and plays the newest track until
// it is won. A player who loses the same track GIVE_UP_LOSSES times in a row is moved on to the
// next one, so a model that cannot win a track still shows how it does on the later ones; those
// races count as losses.

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fmt/os.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "GreedyShopper.hpp"
#include "RaceTally.hpp"
#include "career/AICreator.hpp"
#include "career/LevelController.hpp"
#include "career/LootCrate.hpp"
#include "career/SaveSystem.hpp"
#include "career/VanitySettings.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputState.hpp"
#include "engine/platform/DataFolder.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "race/BotInput.hpp"
#include "race/GameController.hpp"
#include "race/LevelType.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/GameScenes.hpp"
#include "scenes/HeadlessRace.hpp"

namespace {

// PlayCareer counts losses since the last win or move. With 4 here, three losses in a row change
// nothing and the fourth unlocks the next track and starts the count again at zero.
constexpr int GIVE_UP_LOSSES = 4;

// A player: how it rides (the bot driver's skill settings on its bike) and whether it spends.
struct Model {
    std::string name;
    int letGoErrorSteps;
    int handicap;
    bool buysUpgrades;
};

// The order here is also the order of the models in the summary tables, through ModelsIn. "bare"
// and "greedy" ride with the same settings and differ in spending alone, so a gap between their
// results comes from the upgrades. The list is static, which keeps the pointers FindModel hands
// out valid until the program ends.
const std::vector<Model>& Models() {
    static const std::vector<Model> models = {
        {"bare", BotInput::OPPONENT_LET_GO_ERROR_STEPS, 0, false},
        {"greedy", BotInput::OPPONENT_LET_GO_ERROR_STEPS, 0, true},
        // Lets go exactly on the plan.
        {"strong", 0, 0, true},
        // A few steps off either way, and now and then off the throttle.
        {"weak", 6, 10, true},
    };
    return models;
}

// Returns null for an unknown name; Play turns that into a usage message and exit code 2.
const Model* FindModel(const std::string& name) {
    for (const Model& model : Models()) {
        if (model.name == name) return &model;
    }
    return nullptr;
}

// One race of a career, one line of races.csv.
struct RaceRow {
    std::string model;
    int seed = 0;
    int race = 0;
    int track = 0;
    // The flags are ints holding 0 or 1, so that ToLine and FromLine treat them like the other
    // whole-number cells.
    int isFinals = 0;
    int level = 0;
    // 1 is the winner. A player with no recorded finish gets the number of bikes, which is last
    // place.
    int place = 0;
    int bikes = 0;
    int isCrashed = 0;
    // The three times stay at -1 when nobody set them. Summarize takes in times above zero alone,
    // so a race without a finish does not pull a mean down.
    float playerTime = -1;
    float winnerTime = -1;
    float lastTime = -1;
    int raceCoins = 0;
    int crateCoins = 0;
    // Coins left after the shopping that follows the race, not the coins the player had at the
    // finish.
    int balance = 0;
    RaceTally::Bikes player;
    RaceTally::Bikes bots;
    int isMovedOn = 0;
};

// ReadRaces compares a file's first line with this text exactly. A column added, dropped or moved
// here needs the same change in ToLine and in FromLine, including its count of 22 cells.
constexpr const char* RACE_HEADER =
    "model,seed,race,track,finals,class,place,bikes,crashed,player_time,winner_time,last_time,race_coins,"
    "crate_coins,balance,player_jumps,player_clean,player_crashes,bot_jumps,bot_clean,bot_crashes,moved_on";

// Writes the cells in the order of RACE_HEADER. Times are rounded to two decimals, so a missing
// one is written as -1.00 and is still negative when read back. Nothing is quoted, so a model name
// must not contain a comma.
std::string ToLine(const RaceRow& r) {
    return fmt::format("{},{},{},{},{},{},{},{},{},{:.2f},{:.2f},{:.2f},{},{},{},{},{},{},{},{},{},{}", r.model, r.seed,
                       r.race, r.track, r.isFinals, r.level, r.place, r.bikes, r.isCrashed, r.playerTime, r.winnerTime,
                       r.lastTime, r.raceCoins, r.crateCoins, r.balance, r.player.jumps, r.player.clean,
                       r.player.crashes, r.bots.jumps, r.bots.clean, r.bots.crashes, r.isMovedOn);
}

// The number `parse` reads from the whole of `text`, or an error that says what was read where.
template <class Parse>
auto ToNumber(const std::string& text, const char* what, const char* kind, Parse parse) {
    // The parser stores in `used` how many characters it took. Comparing that with the length
    // rejects trailing text: "12x" gives 2 of 3 characters and is an error, where std::stoi alone
    // would return 12.
    std::size_t used = 0;
    decltype(parse(text, &used)) value{};
    try {
        value = parse(text, &used);
    } catch (const std::exception&) {
        // Text with no number in it and a number out of range both make the standard parsers
        // throw. Zero sends them to the same error message as a partly read text.
        used = 0;
    }
    if (used == 0 || used != text.size()) throw std::runtime_error(fmt::format("{} '{}' is not {}", what, text, kind));
    return value;
}

int ToInt(const std::string& text, const char* what) {
    return ToNumber(text, what, "a whole number", [](const std::string& t, std::size_t* used) { return std::stoi(t, used); });
}

float ToFloat(const std::string& text, const char* what) {
    return ToNumber(text, what, "a number", [](const std::string& t, std::size_t* used) { return std::stof(t, used); });
}

// Reads a line back in the order ToLine wrote it. The lambdas advance one shared position, so the
// order of the assignments below is the file format: swapping two of them swaps the columns
// without an error.
RaceRow FromLine(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream stream(line);
    for (std::string cell; std::getline(stream, cell, ',');) cells.push_back(cell);
    // Checked before any cell is read, so a line cut short is reported by its cell count, and the
    // unchecked read of the model name below has a cell to read.
    if (cells.size() != 22) throw std::runtime_error(fmt::format("{} cells, not 22", cells.size()));
    RaceRow r;
    std::size_t at = 0;
    auto i = [&] { return ToInt(cells.at(at++), "a cell"); };
    auto f = [&] { return ToFloat(cells.at(at++), "a cell"); };
    r.model = cells[at++];
    r.seed = i();
    r.race = i();
    r.track = i();
    r.isFinals = i();
    r.level = i();
    r.place = i();
    r.bikes = i();
    r.isCrashed = i();
    r.playerTime = f();
    r.winnerTime = f();
    r.lastTime = f();
    r.raceCoins = i();
    r.crateCoins = i();
    r.balance = i();
    r.player.jumps = i();
    r.player.clean = i();
    r.player.crashes = i();
    r.bots.jumps = i();
    r.bots.clean = i();
    r.bots.crashes = i();
    r.isMovedOn = i();
    return r;
}

// A fresh save, settings and championship in the career's own folder: a player's save is never touched.
void StartCareer(const std::filesystem::path& folder, int seed) {
    // The folder goes first and the override second, so the resets that follow run with the data
    // folder pointing at an empty place. PlayCareer clears the override again at its end.
    std::filesystem::remove_all(folder);
    DataFolder::SetOverride(folder);
    SaveSystem::ResetForTests();
    SaveSystem::ResetState();
    LevelController::ResetForTests();
    SettingsStore::ResetForTests();
    VanitySettings::ResetForTests();
    LootCrate::ResetForTests();
    // Marks the tutorial setting in the fresh store; it has to come after the store's reset.
    SettingsStore::SetInt(GameController::TUTORIAL_KEY, 1);
    // This flag is static and PlayCareer sets it after a raise, so without this line a raise at
    // the end of one seed's career would carry over into the next seed's first race.
    AICreator::ccUpgraded = false;
    Input::Reset();
    // Seeds the shared random generator once per career, not per race, so the races of a career
    // draw from one running sequence.
    Random::InitState(seed);
    static_cast<void>(VanitySettings::LoadBikes(true));
}

// The player's bike rides with the model's skill; set before the countdown ends.
void SetRider(RaceTally& tally, const Model& model) {
    // If there is no player object, or it carries no BotInput, the bike keeps the settings it has.
    if (GameObject* player = tally.PlayerObject()) {
        if (auto* bot = player->GetComponent<BotInput>()) {
            bot->letGoErrorSteps = model.letGoErrorSteps;
            bot->handicap = model.handicap;
        }
    }
}

// Plays one race in the given world and fills in what the race itself shows. The model name, seed,
// race number, track, class, crate coins and balance are left for PlayCareer, which knows the
// career around the race.
RaceRow PlayRace(World& world, const Model& model) {
    RaceTally tally;
    const HeadlessRace::Outcome outcome = HeadlessRace::Play(world, [&](World& w) {
        auto* controller = w.FindObjectOfType<GameController>();
        // The callback can run while the scene has no controller yet; such calls are skipped.
        if (!controller) return;
        // Attaching is tried again on later calls until it succeeds. The short circuit then keeps
        // SetRider to that one success, so the skill is set once per race.
        if (!tally.IsAttached() && tally.Attach(*controller)) SetRider(tally, model);
        tally.AfterFrame(*controller, HeadlessRace::FRAME_SECONDS);
    });
    const auto* controller = world.FindObjectOfType<GameController>();
    RaceRow row;
    row.bikes = controller ? static_cast<int>(controller->Bikes().size()) : 0;
    row.isCrashed = outcome.hasPlayerCrashed ? 1 : 0;
    // A player who never got a place counts as last: with 5 bikes and no finish the place is 5.
    row.place = tally.playerPlace > 0 ? tally.playerPlace : row.bikes;
    row.playerTime = tally.playerTime;
    // The first and last entries serve as the winner's and the last finisher's time. With a single
    // finisher they are the same and the gap is 0; with none both stay at -1.
    if (!tally.finishTimes.empty()) {
        row.winnerTime = tally.finishTimes.front();
        row.lastTime = tally.finishTimes.back();
    }
    row.raceCoins = outcome.coinsBanked;
    row.player = tally.player;
    row.bots = tally.bots;
    return row;
}

// Loops over race, reward and shopping until more than `tracks` levels are unlocked. With 30
// tracks the career ends once LEVELS_UNLOCKED is 31, whether track 30 was won or given up. The
// returned rows are in race order, which the class table in Summarize relies on.
std::vector<RaceRow> PlayCareer(const Model& model, int seed, int tracks, const std::filesystem::path& folder) {
    StartCareer(folder, seed);
    auto world = std::make_unique<World>();
    RegisterGameScenes();
    GameScene::Register();
    GameScene::SetAutoplay(true);
    std::vector<RaceRow> rows;
    int lossesInARow = 0;
    for (int race = 1; SaveSystem::GetState().LEVELS_UNLOCKED <= tracks; ++race) {
        LevelController* championship = LevelController::Instance();
        // As the map does before the race that follows a win.
        if (championship->GetCurrentLevel().completed) championship->CreateNewLevel(SaveSystem::GetState().LEVELS_UNLOCKED);
        const LevelInfo& level = championship->GetCurrentLevel();
        // The index and type are copied before the race, because `level` refers to the
        // championship's own data and the row must describe the track as it was when the race
        // began.
        const int track = level.index;
        const bool isFinals = level.levelType == LevelType::FINALS;

        RaceRow row = PlayRace(*world, model);
        row.model = model.name;
        row.seed = seed;
        row.race = race;
        row.track = track;
        row.isFinals = isFinals ? 1 : 0;
        // Read ahead of the shopping below, so a raise bought after this race first shows in the
        // next race's row.
        row.level = SaveSystem::GetState().BIKE_UPGRADE_LEVEL;

        SaveState& state = SaveSystem::GetState();
        // First place alone is not enough: a player placed first who has crashed is counted as a
        // loss, here and in the win rates of Summarize.
        if (row.place == 1 && !row.isCrashed) {
            lossesInARow = 0;
            // The reward screen after a win opens a race crate.
            const int before = state.PLAYER_COINS;
            LootCrate crate(false);
            static_cast<void>(crate.Save());
            // The crate's worth is measured as the change in the saved coins, so it holds whatever
            // the crate paid in coins. The race's own award is kept apart in raceCoins.
            row.crateCoins = SaveSystem::GetState().PLAYER_COINS - before;
        } else if (++lossesInARow >= GIVE_UP_LOSSES) {
            lossesInARow = 0;
            row.isMovedOn = 1;
            state.LEVELS_UNLOCKED = track + 1;
            SaveSystem::SetState(state, true);
            championship->CreateNewLevel(state.LEVELS_UNLOCKED);
        }
        // Shopping follows wins and losses alike. A model that does not buy skips it and its coins
        // pile up in the balance.
        if (model.buysUpgrades) {
            SaveState& shopping = SaveSystem::GetState();
            const bool isRaised = SpendGreedily(shopping);
            SaveSystem::SetState(shopping, true);
            // The garage's raise tells the opponent model the class has just gone up.
            if (isRaised) AICreator::ccUpgraded = true;
        }
        row.balance = SaveSystem::GetState().PLAYER_COINS;
        rows.push_back(row);
    }
    // The world is shut down while the override still points at the career's folder, so anything
    // saved on the way out lands there. Clearing the override first would aim such a save at the
    // normal data folder.
    world->Quit();
    world.reset();
    std::filesystem::remove_all(folder);
    DataFolder::ClearOverride();
    return rows;
}

// "3" or "1-8".
std::pair<int, int> SeedRange(const std::string& text) {
    const auto dash = text.find('-');
    // Without a dash, `dash` is npos and substr takes the whole text, so "3" gives 3 to 3. A text
    // such as "-3" leaves an empty first half, which ToInt rejects.
    const int first = ToInt(text.substr(0, dash), "the first seed");
    const int last = dash == std::string::npos ? first : ToInt(text.substr(dash + 1), "the last seed");
    if (first < 1 || last < first) throw std::runtime_error("seeds are a number or a range like 1-8, from 1 up");
    return {first, last};
}

int Play(const std::string& modelName, const std::string& seeds, int tracks, const std::string& out) {
    const Model* model = FindModel(modelName);
    if (!model) {
        fmt::print(stderr, "unknown model '{}': bare, greedy, strong or weak\n", modelName);
        return 2;
    }
    // Parsed before the output file is opened, so a bad range throws without emptying an existing
    // file.
    const auto [first, last] = SeedRange(seeds);
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    // The process id keeps runs that play in parallel from deleting each other's saves. Within one
    // process the seeds run in turn and reuse the folder.
    const std::filesystem::path folder = base / fmt::format("flipwheel-balance-{}", ::getpid());
    std::ofstream file(out);
    if (!file) {
        fmt::print(stderr, "cannot write {}\n", out);
        return 1;
    }
    file << RACE_HEADER << '\n';
    for (int seed = first; seed <= last; ++seed) {
        // A career's lines are written once it is complete, so an exception in the middle of a
        // career adds none of its races.
        for (const RaceRow& row : PlayCareer(*model, seed, tracks, folder)) file << ToLine(row) << '\n';
    }
    return file.good() ? 0 : 1;
}

// ---- summaries ----

struct Stats {
    std::vector<double> values;
    void Add(double value) { values.push_back(value); }
    [[nodiscard]] double Mean() const {
        // An empty set gives 0 here and in Percentile, so a table cell with no times prints as
        // 0.00, not as a division by zero.
        return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    }
    // Nearest-rank percentile.
    [[nodiscard]] double Percentile(double p) const {
        if (values.empty()) return 0;
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        // With 8 values, the 90th percentile is rank ceil(7.2) = 8, the largest, and the 10th is
        // ceil(0.8) = 1, the smallest. Percentile 0 gives rank 0, which the clamp lifts to 1, so 0
        // and 100 serve as minimum and maximum.
        const auto rank = static_cast<std::size_t>(std::ceil(p / 100 * static_cast<double>(sorted.size())));
        return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
    }
};

// A whole of zero gives 0, so a track without a jump has a clean share of 0.000.
double Share(int part, int whole) { return whole > 0 ? static_cast<double>(part) / whole : 0.0; }

// Sums for one model on one track over all its races. The times have counts of their own, since
// races without a finish add to `races` but not to the times.
struct TrackCell {
    int races = 0;
    int wins = 0;
    int crashedRaces = 0;
    Stats playerTime;
    Stats winnerTime;
    Stats gap;
    RaceTally::Bikes player;
    RaceTally::Bikes bots;
    // Bot bikes summed over the races, the divisor for bot crashes: 10 races with 5 bikes make 40,
    // so 8 crashes come out as 0.200 per bike and race.
    int botBikes = 0;
};

std::vector<RaceRow> ReadRaces(const std::vector<std::string>& files) {
    std::vector<RaceRow> rows;
    for (const std::string& name : files) {
        std::ifstream file(name);
        if (!file) throw std::runtime_error(fmt::format("cannot read {}", name));
        std::string line;
        // An exact match of the header stops a file with other columns from being read into the
        // wrong fields.
        if (!std::getline(file, line) || line != RACE_HEADER) throw std::runtime_error(fmt::format("{} is not a race file of this report", name));
        for (int number = 2; std::getline(file, line); ++number) {
            if (line.empty()) continue;
            try {
                rows.push_back(FromLine(line));
            } catch (const std::exception& error) {
                throw std::runtime_error(fmt::format("{}, line {}: {}", name, number, error.what()));
            }
        }
    }
    return rows;
}

// Goes through the known models and not the rows, so the tables come out in the same order
// whichever order the files were given in.
std::vector<std::string> ModelsIn(const std::vector<RaceRow>& rows) {
    std::vector<std::string> names;
    for (const Model& model : Models()) {
        if (std::any_of(rows.begin(), rows.end(), [&](const RaceRow& r) { return r.model == model.name; })) names.push_back(model.name);
    }
    return names;
}

// The returned stream writes out its buffer and closes when it is destroyed. That is why Summarize
// keeps each table in a block of its own.
fmt::ostream OpenTable(const std::filesystem::path& path, const char* header) {
    auto out = fmt::output_file(path.string());
    out.print("{}\n", header);
    return out;
}

// Groups the race rows in several ways and writes one table per grouping, then checks the targets
// against the same groups. Rows from several files are pooled first, so the result does not depend
// on how the seeds were split over runs.
int Summarize(const std::vector<std::string>& files, const std::filesystem::path& outDir, double seconds) {
    const std::vector<RaceRow> rows = ReadRaces(files);
    if (rows.empty()) {
        fmt::print(stderr, "no races in the files given\n");
        return 1;
    }
    std::filesystem::create_directories(outDir);
    const std::vector<std::string> models = ModelsIn(rows);

    // Per model and track.
    std::map<std::string, std::map<int, TrackCell>> tracks;
    for (const RaceRow& r : rows) {
        TrackCell& cell = tracks[r.model][r.track];
        ++cell.races;
        if (r.place == 1 && !r.isCrashed) ++cell.wins;
        if (r.isCrashed) ++cell.crashedRaces;
        if (r.playerTime > 0) cell.playerTime.Add(r.playerTime);
        if (r.winnerTime > 0) cell.winnerTime.Add(r.winnerTime);
        // The gap needs both times. It is taken per race and averaged later, so its percentiles
        // describe real races.
        if (r.winnerTime > 0 && r.lastTime > 0) cell.gap.Add(r.lastTime - r.winnerTime);
        cell.player.Add(r.player);
        cell.bots.Add(r.bots);
        cell.botBikes += r.bikes - 1;
    }
    {
        auto out = OpenTable(outDir / "tracks.csv",
                             "model,track,races,win_rate,player_time,player_time_p10,player_time_p90,winner_time,gap,gap_p90,"
                             "player_clean_share,player_crashes_per_race,bot_clean_share,bot_crashes_per_race");
        for (const std::string& model : models) {
            for (const auto& [track, c] : tracks[model]) {
                out.print("{},{},{},{:.3f},{:.2f},{:.2f},{:.2f},{:.2f},{:.2f},{:.2f},{:.3f},{:.3f},{:.3f},{:.3f}\n", model, track,
                          c.races, Share(c.wins, c.races), c.playerTime.Mean(), c.playerTime.Percentile(10),
                          c.playerTime.Percentile(90), c.winnerTime.Mean(), c.gap.Mean(), c.gap.Percentile(90),
                          Share(c.player.clean, c.player.jumps), Share(c.player.crashes, c.races),
                          Share(c.bots.clean, c.bots.jumps), Share(c.bots.crashes, c.botBikes));
            }
        }
    }
    // Placement spread: the share of each place, per model.
    {
        auto out = OpenTable(outDir / "places.csv", "model,place,share");
        for (const std::string& model : models) {
            std::map<int, int> counts;
            int total = 0;
            for (const RaceRow& r : rows) {
                if (r.model != model) continue;
                ++counts[r.place];
                ++total;
            }
            // Indexing adds a zero for a place nobody took, so each model gets five lines and the
            // shares can be plotted side by side.
            for (int place = 1; place <= 5; ++place) out.print("{},{},{:.3f}\n", model, place, Share(counts[place], total));
        }
    }
    // Coins earned per race (the race's award and its crate), by race number over the careers.
    {
        auto out = OpenTable(outDir / "coins.csv", "model,race,careers,coins,coins_p10,coins_p90");
        for (const std::string& model : models) {
            std::map<int, Stats> byRace;
            for (const RaceRow& r : rows) {
                // Careers differ in length, so high race numbers rest on fewer of them; the
                // careers column tells how many.
                if (r.model == model) byRace[r.race].Add(r.raceCoins + r.crateCoins);
            }
            for (const auto& [race, s] : byRace) {
                out.print("{},{},{},{:.1f},{:.0f},{:.0f}\n", model, race, s.values.size(), s.Mean(), s.Percentile(10), s.Percentile(90));
            }
        }
    }
    // Races played until each engine class: the class first raced at race n was reached after n - 1.
    std::map<std::string, std::map<int, Stats>> classes;
    std::map<std::string, int> careers;
    {
        std::map<std::pair<std::string, int>, int> reached;
        for (const RaceRow& r : rows) {
            // Each career has one row with race number 1, so counting those rows counts careers.
            if (r.race == 1) ++careers[r.model];
            // Class 0 is where a career starts, so it is not something to be reached.
            if (r.level == 0) continue;
            // Model and seed together name a career, as in "greedy#3". The first row with a class
            // wins, which needs a career's rows in race order: class 1 first seen in race 18 is
            // stored as 17.
            const auto key = std::make_pair(r.model + "#" + std::to_string(r.seed), r.level);
            if (!reached.contains(key)) {
                reached[key] = r.race - 1;
                classes[r.model][r.level].Add(r.race - 1);
            }
        }
        auto out = OpenTable(outDir / "classes.csv", "model,class_cc,careers_reaching,races_mean,races_min,races_max");
        for (const std::string& model : models) {
            for (const auto& [level, s] : classes[model]) {
                // The class number is turned into the figure shown to readers: class 1 is 50 * 1 +
                // 50 = 100.
                out.print("{},{},{},{:.1f},{:.0f},{:.0f}\n", model, 50 * level + 50, s.values.size(), s.Mean(), s.Percentile(0),
                          s.Percentile(100));
            }
        }
    }

    // The targets, with their figures.
    auto out = fmt::output_file((outDir / "targets.txt").string());
    auto line = [&](const std::string& text, bool isMet) { out.print("{:<100} {}\n", text, isMet ? "met" : "NOT met"); };
    out.print("{} races, {} careers per model over {} tracks\n", rows.size(), careers.begin()->second,
              std::max_element(rows.begin(), rows.end(), [](const RaceRow& a, const RaceRow& b) { return a.track < b.track; })->track);
    Stats trackOne;
    for (const std::string& model : models) {
        // Indexing may add an empty cell for a model without track 1. That adds no times, and the
        // tables are already written by now.
        for (double t : tracks[model][1].winnerTime.values) trackOne.Add(t);
    }
    line(fmt::format("track 1 races last 40-70 s: winner's time {:.1f} s mean, {:.1f}-{:.1f} s (10th-90th percentile)",
                     trackOne.Mean(), trackOne.Percentile(10), trackOne.Percentile(90)),
         trackOne.Percentile(10) >= 40 && trackOne.Percentile(90) <= 70);
    // The inner check is the one that matters: writing the class table has already made an entry
    // for each model in the files, even one that never rose a class.
    if (classes.contains("greedy") && classes["greedy"].contains(1)) {
        const Stats& first = classes["greedy"][1];
        line(fmt::format("first class raise after 15-25 races of ordinary play: {:.1f} races mean ({:.0f}-{:.0f})", first.Mean(),
                         first.Percentile(0), first.Percentile(100)),
             first.Mean() >= 15 && first.Mean() <= 25);
    } else if (classes.contains("greedy") || tracks.contains("greedy")) {
        line("first class raise after 15-25 races of ordinary play: never reached", false);
    }
    if (tracks.contains("bare")) {
        // Pools wins and races over the tracks, so a track raced more often weighs more: 3 of 4 on
        // track 1 and 1 of 6 on track 2 give 4 of 10, not the mean of the two rates.
        auto winRate = [&](int from, int to) {
            int wins = 0;
            int races = 0;
            for (const auto& [track, c] : tracks["bare"]) {
                if (track < from || track > to) continue;
                wins += c.wins;
                races += c.races;
            }
            return Share(wins, races);
        };
        const double early = winRate(1, 2);
        // 1000 stands for no upper end, as --tracks accepts 300 at most.
        const double late = winRate(10, 1000);
        line(fmt::format("early tracks winnable without upgrades: tracks 1-2 won in {:.0f} % of races", 100 * early), early >= 0.3);
        line(fmt::format("later tracks not: tracks 10 on won in {:.0f} % of races", 100 * late), late <= 0.1);
    }
    double worstGap = 0;
    int worstTrack = 0;
    for (const std::string& model : models) {
        for (int track = 1; track <= 6; ++track) {
            // Checked first, so that asking about a track nobody raced does not add it to the map.
            if (!tracks[model].contains(track)) continue;
            const double gap = tracks[model][track].gap.Mean();
            if (gap > worstGap) {
                worstGap = gap;
                worstTrack = track;
            }
        }
    }
    line(fmt::format("winner to last bike under 15 s on tracks 1-6: worst mean gap {:.1f} s (track {})", worstGap, worstTrack),
         worstGap < 15);
    // Without --seconds the value is 0 and this target is left out, not reported as missed.
    if (seconds > 0) line(fmt::format("the report plays in under two minutes: {:.0f} s", seconds), seconds < 120);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays the championship with real races under player models and writes the balance report's tables"};
    // Exactly one of the two subcommands has to be given, so below, anything that is not play is
    // summarize.
    app.require_subcommand(1);

    std::string model;
    std::string seeds = "1";
    int tracks = 30;
    std::string out;
    CLI::App* play = app.add_subcommand("play", "play one career per seed; one CSV line per race");
    play->add_option("--model", model, "bare, greedy, strong or weak")->required();
    play->add_option("--seeds", seeds, "a seed or a range like 1-8")->capture_default_str();
    play->add_option("--tracks", tracks, "play until this track is won or passed")->capture_default_str()->check(CLI::Range(1, 300));
    play->add_option("--out", out, "the CSV file to write")->required();

    std::vector<std::string> files;
    std::string outDir;
    double seconds = 0;
    CLI::App* summarize = app.add_subcommand("summarize", "turn race files into the report's tables and targets.txt");
    summarize->add_option("--out", outDir, "folder for the tables")->required();
    summarize->add_option("--seconds", seconds, "how long the races took, for the targets");
    summarize->add_option("files", files, "race files written by play")->required()->check(CLI::ExistingFile);

    // On bad arguments or --help this macro returns from main with the parser's exit code.
    CLI11_PARSE(app, argc, argv);
    Log::SetConsoleLevel(Log::Level::Error);
    try {
        if (*play) {
            // Playing races needs an audio device, and the silent one makes no sound. Summarizing
            // runs no scene and goes without.
            AudioDevice::OpenSilent();
            return Play(model, seeds, tracks, out);
        }
        return Summarize(files, outDir, seconds);
    } catch (const std::exception& error) {
        // Bad seeds, unreadable race files and malformed lines all arrive here as exceptions, and
        // end as one message and exit code 1.
        fmt::print(stderr, "BalanceReport: {}\n", error.what());
        return 1;
    }
}
