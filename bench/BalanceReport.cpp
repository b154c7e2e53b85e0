// Plays the championship with real races, the real "Game" scene run headless with the bot driver on
// the player's bike, under a few player models, and writes what happened as CSV files for the
// balance report (tools/balance.sh runs it over many seeds in parallel and plots the files).
//
//   BalanceReport play --model greedy --seeds 1-8 --tracks 30 --out races.csv
//       plays one career per seed; one line per race.
//   BalanceReport turns --seeds 1-8 --out turns.csv
//       rides one race per seed and bike twice, spinning and never spinning, on the same seed: what
//       a landed turn is worth in time.
//   BalanceReport ride --model strong --track 53 --class 3 --full --seeds 1-4
//       one race per seed on one track and bike, from a fresh save: a jump that goes wrong, replayed.
//   BalanceReport summarize --out docs/balance races*.csv [--turns turns.csv]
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
#include <set>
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
#include "career/ShopSettings.hpp"
#include "career/UpgradeShop.hpp"
#include "engine/core/Ref.hpp"
#include "race/BotInput.hpp"
#include "data/RiderStyle.hpp"
#include "scenes/GameServices.hpp"
#include "screens/CoinCounter.hpp"
#include "raceflow/GameController.hpp"
#include "career/LevelType.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/GameScenes.hpp"
#include "scenes/HeadlessRace.hpp"

namespace {

constexpr int GIVE_UP_LOSSES = 4;

// A person's reaction to the let-go cue, in physics steps of 1/60 s: 150 to 300 ms.
constexpr int REACTION_MIN_STEPS = 9;
constexpr int REACTION_MAX_STEPS = 18;

// A rider who is never early or late can aim a landing this close to the clean limit.
constexpr float STRONG_PLAN_WINDOW_DEGREES = 18;

RiderStyle Style(int letGoErrorSteps, int handicap, float planWindowDegrees = BotInput::PLAN_WINDOW_DEGREES) {
    RiderStyle style;
    style.letGoErrorSteps = letGoErrorSteps;
    style.handicap = handicap;
    style.planWindowDegrees = planWindowDegrees;
    return style;
}

RiderStyle CueRider() {
    RiderStyle style;
    style.cueReactionMinSteps = REACTION_MIN_STEPS;
    style.cueReactionMaxSteps = REACTION_MAX_STEPS;
    return style;
}

RiderStyle NeverSpinning() {
    RiderStyle style;
    style.isSpinning = false;
    return style;
}

// A player: how it rides (the bot driver's style on its bike), whether it spends, and whether it
// watches the video that triples a finished race's coins.
struct Model {
    // Written to the race files and compared with literals such as "greedy" in Summarize, so a
    // renamed model loses its target lines without an error.
    std::string name;
    RiderStyle style;
    bool buysUpgrades;
    bool watchesVideos = false;
};

// Built on the first call and kept for the whole run, so FindModel can hand out pointers into it.
// The order here is the order of the models in the summary tables, because ModelsIn walks this
// list.
const std::vector<Model>& Models() {
    static const std::vector<Model> models = {
        {"bare", Style(BotInput::OPPONENT_LET_GO_ERROR_STEPS, 0), false},
        {"greedy", Style(BotInput::OPPONENT_LET_GO_ERROR_STEPS, 0), true},
        // Lets go exactly on the plan, and so can plan a turn more, to the edge of a clean landing.
        {"strong", Style(0, 0, STRONG_PLAN_WINDOW_DEGREES), true},
        // A few steps off either way, and now and then off the throttle.
        {"weak", Style(7, 10), true},
        // Follows the let-go cue with a person's reaction, as the scripted new player does.
        {"human", CueRider(), true},
        {"noflip", NeverSpinning(), true},
        {"video", Style(BotInput::OPPONENT_LET_GO_ERROR_STEPS, 0), true, true},
    };
    return models;
}

std::string ModelNames() {
    std::string names;
    for (const Model& model : Models()) names += (names.empty() ? "" : ", ") + model.name;
    return names;
}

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
    int isFinals = 0;
    int level = 0;
    int place = 0;
    int bikes = 0;
    int isCrashed = 0;
    // Times start at -1, meaning none was recorded, and go to the file like that; the summary
    // counts a time only when it is above 0.
    float playerTime = -1;
    float winnerTime = -1;
    float secondTime = -1;
    float lastTime = -1;
    int raceCoins = 0;
    int crateCoins = 0;
    int balance = 0;
    RaceTally::Bikes player;
    RaceTally::Bikes bots;
    int isMovedOn = 0;
    // All four bars were full when the race was run: a race spent only saving for the class.
    int isFullBars = 0;
    // Strength the opponents had given up for the player's losses on this track.
    float eased = 0;
    int videoCoins = 0;

    // Second's time minus the player's when the player won, the winner's minus the player's when
    // not (negative); none when the player did not finish.
    [[nodiscard]] bool HasMargin() const { return playerTime > 0 && secondTime > 0; }
    // Call only when HasMargin holds, or a -1 is taken for a time. A win in 50.0 s with second at
    // 51.2 s gives 1.2; a third place in 52.0 s behind a winner at 50.0 s gives -2.0.
    [[nodiscard]] float Margin() const { return place == 1 ? secondTime - playerTime : winnerTime - playerTime; }
};

// These column names, the count below, ToLine and FromLine have to change together. ReadRaces
// compares a file's first line with this text exactly, so files written with other columns are
// refused.
constexpr const char* RACE_HEADER =
    "model,seed,race,track,finals,class,place,bikes,crashed,player_time,winner_time,second_time,last_time,race_coins,"
    "crate_coins,video_coins,balance,player_jumps,player_clean,player_crashes,player_turn_jumps,player_turns,bot_jumps,"
    "bot_clean,bot_crashes,bot_seconds,moved_on,full_bars,eased";
constexpr std::size_t RACE_CELLS = 29;

// The argument order follows RACE_HEADER, not the struct: videoCoins is declared last but is
// written after crateCoins. Times keep three decimals, which is all the summary gets to see of
// them.
std::string ToLine(const RaceRow& r) {
    return fmt::format("{},{},{},{},{},{},{},{},{},{:.3f},{:.3f},{:.3f},{:.3f},{},{},{},{},{},{},{},{},{},{},{},{},{:.1f},{},{},{:.3f}",
                       r.model, r.seed, r.race, r.track, r.isFinals, r.level, r.place, r.bikes, r.isCrashed, r.playerTime,
                       r.winnerTime, r.secondTime, r.lastTime, r.raceCoins, r.crateCoins, r.videoCoins, r.balance,
                       r.player.jumps, r.player.clean, r.player.crashes, r.player.turnJumps, r.player.turns, r.bots.jumps,
                       r.bots.clean, r.bots.crashes, r.bots.racingSeconds, r.isMovedOn, r.isFullBars, r.eased);
}

// The number `parse` reads from the whole of `text`, or an error that says what was read where.
template <class Parse>
auto ToNumber(const std::string& text, const char* what, const char* kind, Parse parse) {
    // Receives how many characters parse used. "12x" reads as 12 with 2 of 3 characters used, so
    // it is refused; empty text, letters and a number out of range make parse throw, which sets
    // this back to 0 and ends in the same error.
    std::size_t used = 0;
    decltype(parse(text, &used)) value{};
    try {
        value = parse(text, &used);
    } catch (const std::exception&) {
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

std::vector<std::string> SplitCells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream stream(line);
    // Cells are not quoted, so a value with a comma in it would shift the columns after it. An
    // empty cell after a final comma is not returned: "a,b," gives two cells.
    for (std::string cell; std::getline(stream, cell, ',');) cells.push_back(cell);
    return cells;
}

RaceRow FromLine(const std::string& line) {
    const std::vector<std::string> cells = SplitCells(line);
    if (cells.size() != RACE_CELLS) throw std::runtime_error(fmt::format("{} cells, not {}", cells.size(), RACE_CELLS));
    RaceRow r;
    // One cursor runs over all cells, and each i() or f() takes the next, so the assignments below
    // have to stay in the column order. The size check above ensures that none of them runs past
    // the end.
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
    r.secondTime = f();
    r.lastTime = f();
    r.raceCoins = i();
    r.crateCoins = i();
    r.videoCoins = i();
    r.balance = i();
    r.player.jumps = i();
    r.player.clean = i();
    r.player.crashes = i();
    r.player.turnJumps = i();
    r.player.turns = i();
    r.bots.jumps = i();
    r.bots.clean = i();
    r.bots.crashes = i();
    r.bots.racingSeconds = f();
    r.isMovedOn = i();
    r.isFullBars = i();
    r.eased = f();
    return r;
}

// Each process's careers run in a data folder of its own, in memory where there is some.
std::filesystem::path CareerFolder() {
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    // The process id keeps parallel runs apart. Within one process the careers share this folder
    // one after another, and StartCareer empties it each time.
    return base / fmt::format("flipwheel-balance-{}", ::getpid());
}

// A fresh save, settings and championship in the career's own folder: a player's save is never touched.
void StartCareer(const std::filesystem::path& folder, int seed) {
    // Empties the folder before it becomes the data folder, and sets the override before the
    // resets, so whatever they load or write belongs to this career and not to the one before.
    std::filesystem::remove_all(folder);
    DataFolder::SetOverride(folder);
    SaveSystem::ResetForTests();
    SaveSystem::Instance().ResetState();
    LevelController::ResetForTests();
    SettingsStore::ResetForTests();
    VanitySettings::ResetForTests();
    LootCrate::ResetForTests();
    SettingsStore::SetInt(GameController::TUTORIAL_KEY, 1);
    Input::Reset();
    // Seeding comes after the resets, so the random draws of a career start from the same state
    // each time its seed is played.
    Random::InitState(seed);
    static_cast<void>(VanitySettings::Instance().LoadBikes(true));
}

// The player's bike rides in the model's style; set before the countdown ends.
void SetRider(RaceTally& tally, const RiderStyle& style) {
    if (GameObject* player = tally.PlayerObject()) {
        if (auto* bot = player->GetComponent<BotInput>()) bot->Ride(style);
    }
}

// Plays one race in the world and turns it into a row. The callback given to HeadlessRace finds
// the controller, attaches the tally to it and lets the tally watch it frame by frame; afterwards
// the tally and the outcome are copied over. Model, seed, track, class, crate and balance are for
// the caller to fill in.
RaceRow PlayRace(World& world, const RiderStyle& style) {
    RaceTally tally;
    Ref<GameController> found;
    const HeadlessRace::Outcome outcome = HeadlessRace::Play(world, [&](World& w) {
        // The controller is kept in a Ref so that the world is searched only while there is none;
        // it may not exist yet in the first frames.
        GameController* controller = found.Get();
        if (!controller) {
            controller = w.FindObjectOfType<GameController>();
            found = controller;
        }
        if (!controller) return;
        // Attaching is tried in each frame until it succeeds; IsAttached then skips it, so the
        // style is set once.
        if (!tally.IsAttached() && tally.Attach(*controller)) SetRider(tally, style);
        tally.AfterFrame(*controller, HeadlessRace::FRAME_SECONDS);
    });
    const auto* controller = world.FindObjectOfType<GameController>();
    RaceRow row;
    row.bikes = controller ? static_cast<int>(controller->Bikes().size()) : 0;
    row.isCrashed = outcome.hasPlayerCrashed ? 1 : 0;
    // A player without a recorded place counts as last: with 5 bikes in the field, place 5.
    row.place = tally.playerPlace > 0 ? tally.playerPlace : row.bikes;
    row.playerTime = tally.playerTime;
    // Takes finishTimes to be in finishing order. When one bike alone finishes, it is both winner
    // and last, and secondTime stays at -1, so the race has no margin.
    if (!tally.finishTimes.empty()) {
        row.winnerTime = tally.finishTimes.front();
        row.lastTime = tally.finishTimes.back();
    }
    if (tally.finishTimes.size() > 1) row.secondTime = tally.finishTimes[1];
    row.raceCoins = outcome.coinsBanked;
    row.player = tally.player;
    row.bots = tally.bots;
    return row;
}

// Plays one career in one world, from a fresh save until the track after the last one asked for is
// unlocked. Each turn of the loop is a race, then the video, the crate or the move to the next
// track, then the shopping, all done on the shared save, so this order decides which coins can be
// spent before the next race.
std::vector<RaceRow> PlayCareer(const Model& model, int seed, int tracks, const std::filesystem::path& folder) {
    StartCareer(folder, seed);
    auto world = std::make_unique<World>();
    GameServices::Start(*world);
    RegisterGameScenes();
    GameScene::Register();
    GameScene::SetAutoplay(true);
    std::vector<RaceRow> rows;
    int lossesInARow = 0;
    // With tracks at 30 the loop ends once track 31 is unlocked. Here only the give-up branch
    // raises LEVELS_UNLOCKED; for a win the loop relies on the race having raised it.
    for (int race = 1; SaveSystem::Instance().GetState().LEVELS_UNLOCKED <= tracks; ++race) {
        LevelController* championship = LevelController::Instance();
        // As the map does before the race that follows a win.
        if (championship->GetCurrentLevel().completed) championship->CreateNewLevel(SaveSystem::Instance().GetState().LEVELS_UNLOCKED);
        const LevelInfo& level = championship->GetCurrentLevel();
        // The track, its kind, the easing and the offer of a class raise are copied before the
        // race, as the race can change both the level behind this reference and the save.
        const int track = level.index;
        const bool isFinals = level.levelType == LevelType::FINALS;
        const float eased = level.easedBy;
        const bool isFullBars = UpgradeShop::IsClassRaiseOffered(SaveSystem::Instance().GetState());

        RaceRow row = PlayRace(*world, model.style);
        row.eased = eased;
        row.isFullBars = isFullBars ? 1 : 0;
        row.model = model.name;
        row.seed = seed;
        row.race = race;
        row.track = track;
        row.isFinals = isFinals ? 1 : 0;
        // Read before the shopping below, so it is the class this race was ridden in, not the one
        // bought afterwards.
        row.level = SaveSystem::Instance().GetState().BIKE_UPGRADE_LEVEL;

        SaveState& state = SaveSystem::Instance().GetState();
        // The results offer to triple the award for a video; the award is already banked.
        if (model.watchesVideos && !row.isCrashed && row.raceCoins > 0) {
            // Only the extra is added, as the award itself is in the save already: at a factor of
            // 3, an award of 100 adds 200.
            row.videoCoins = row.raceCoins * (CoinCounter::VideoFactor() - 1);
            state.PLAYER_COINS += row.videoCoins;
            SaveSystem::Instance().SetState(state, true);
        }
        if (row.place == 1 && !row.isCrashed) {
            lossesInARow = 0;
            // The reward screen after a win opens a race crate.
            const int before = state.PLAYER_COINS;
            LootCrate crate(false);
            static_cast<void>(crate.Save());
            row.crateCoins = SaveSystem::Instance().GetState().PLAYER_COINS - before;
        } else if (++lossesInARow >= GIVE_UP_LOSSES) {
            // Only losses reach the counter in the condition, and a win clears it, so this is the
            // fourth loss running on the same track. Clearing it gives the next track its full
            // number of tries.
            lossesInARow = 0;
            row.isMovedOn = 1;
            state.LEVELS_UNLOCKED = track + 1;
            SaveSystem::Instance().SetState(state, true);
            // The check at the top of the loop makes a new level only after a completed one, so
            // after a loss the next has to be made here.
            championship->CreateNewLevel(state.LEVELS_UNLOCKED);
        }
        if (model.buysUpgrades) {
            SaveState& shopping = SaveSystem::Instance().GetState();
            // Comes after the crate and the video, so their coins can be spent before the next
            // race. SpendGreedily changes the state it is given, which is then saved.
            const bool isRaised = SpendGreedily(shopping);
            SaveSystem::Instance().SetState(shopping, true);
            // The garage's raise tells the opponent model the class has just gone up.
            if (isRaised) championship->OnClassRaised();
        }
        row.balance = SaveSystem::Instance().GetState().PLAYER_COINS;
        rows.push_back(row);
    }
    // The world goes first, while the data folder is still the career's own, and the override is
    // lifted last, so anything written on quitting does not reach the player's own data.
    world->Quit();
    world.reset();
    std::filesystem::remove_all(folder);
    DataFolder::ClearOverride();
    return rows;
}

// "3" or "1-8".
std::pair<int, int> SeedRange(const std::string& text) {
    // "1-8" gives 1 and 8, and "3" gives 3 twice. With a leading dash, as in "-3", the first part
    // is empty and ToInt refuses it; a range that runs backwards, as in "8-1", fails the check
    // below.
    const auto dash = text.find('-');
    const int first = ToInt(text.substr(0, dash), "the first seed");
    const int last = dash == std::string::npos ? first : ToInt(text.substr(dash + 1), "the last seed");
    if (first < 1 || last < first) throw std::runtime_error("seeds are a number or a range like 1-8, from 1 up");
    return {first, last};
}

int Play(const std::string& modelName, const std::string& seeds, int tracks, const std::string& out) {
    const Model* model = FindModel(modelName);
    if (!model) {
        fmt::print(stderr, "unknown model '{}': {}\n", modelName, ModelNames());
        return 2;
    }
    const auto [first, last] = SeedRange(seeds);
    const std::filesystem::path folder = CareerFolder();
    // Opened before the first career, so a path that cannot be written is reported before any
    // racing is done.
    std::ofstream file(out);
    if (!file) {
        fmt::print(stderr, "cannot write {}\n", out);
        return 1;
    }
    file << RACE_HEADER << '\n';
    for (int seed = first; seed <= last; ++seed) {
        for (const RaceRow& row : PlayCareer(*model, seed, tracks, folder)) file << ToLine(row) << '\n';
    }
    return file.good() ? 0 : 1;
}

// ---- what a turn is worth ----

struct BikeCase {
    const char* name;
    int level;
    bool isFull;
};

// Level n is the class of 50 * n + 50 cc, so level 6 is the 350. The names go into the turns file,
// and Summarize picks the 50 cc bikes by the start of the name.
constexpr BikeCase BIKE_CASES[] = {
    {"50cc-bare", 0, false}, {"50cc-full", 0, true}, {"100cc-full", 1, true}, {"150cc-full", 2, true}, {"350cc-full", 6, true},
};

constexpr const char* TURNS_HEADER = "bike,class,seed,flip_time,still_time,turns,turn_jumps,jumps,crashed";

// One race of the second track of the class on that bike, from a fresh career on the seed: the
// track, the field and every bot's draws are the same whoever rides the player's bike.
RaceRow PlayOnBike(const BikeCase& bike, int seed, const RiderStyle& style, const std::filesystem::path& folder,
                   int track = 2) {
    // The fresh save is edited and stored before the world and the services are made, so they
    // start with this bike and track.
    StartCareer(folder, seed);
    SaveState& state = SaveSystem::Instance().GetState();
    state.BIKE_UPGRADE_LEVEL = bike.level;
    state.LEVELS_UNLOCKED = track;
    state.TRACK_AT_CC_UPGRADE = track;
    for (SaveState::Keys stat : SaveState::ALL_KEYS) {
        auto& blocks = state.UPGRADE_VALUES[stat];
        // Only the entry of the chosen class is set, to the number of blocks the shop has for it
        // or to 0. A level outside either table makes at() throw rather than write past the end.
        blocks.at(static_cast<std::size_t>(bike.level)) = bike.isFull ? ShopSettings::Data().upgradeBlocks.at(static_cast<std::size_t>(bike.level)) : 0;
    }
    SaveSystem::Instance().SetState(state, true);
    auto world = std::make_unique<World>();
    GameServices::Start(*world);
    RegisterGameScenes();
    GameScene::Register();
    GameScene::SetAutoplay(true);
    RaceRow row = PlayRace(*world, style);
    world->Quit();
    world.reset();
    std::filesystem::remove_all(folder);
    DataFolder::ClearOverride();
    return row;
}

int PlayTurns(const std::string& seeds, const std::string& out) {
    const auto [first, last] = SeedRange(seeds);
    std::ofstream file(out);
    if (!file) {
        fmt::print(stderr, "cannot write {}\n", out);
        return 1;
    }
    file << TURNS_HEADER << '\n';
    const RiderStyle ordinary = Style(BotInput::OPPONENT_LET_GO_ERROR_STEPS, 0);
    for (const BikeCase& bike : BIKE_CASES) {
        for (int seed = first; seed <= last; ++seed) {
            // Both races start from a fresh career on the same seed and differ only in the
            // player's style, so the difference in time is down to the spinning. The turn, jump
            // and crash columns describe the spinning race.
            const RaceRow flip = PlayOnBike(bike, seed, ordinary, CareerFolder());
            const RaceRow still = PlayOnBike(bike, seed, NeverSpinning(), CareerFolder());
            file << fmt::format("{},{},{},{:.3f},{:.3f},{},{},{},{}\n", bike.name, 50 * bike.level + 50, seed, flip.playerTime,
                                still.playerTime, flip.player.turns, flip.player.turnJumps, flip.player.jumps, flip.isCrashed);
        }
    }
    return file.good() ? 0 : 1;
}

// One race per seed on one track and bike, ridden by a model: a jump that goes wrong replayed.
int PlayRide(const std::string& modelName, const std::string& seeds, int track, int level, bool isFull) {
    const Model* model = FindModel(modelName);
    if (!model) {
        fmt::print(stderr, "unknown model '{}': {}\n", modelName, ModelNames());
        return 2;
    }
    const auto [first, last] = SeedRange(seeds);
    const BikeCase bike{"ride", level, isFull};
    fmt::print("seed,place,crashed,player_time,winner_time,jumps,clean,crashes,turn_jumps,turns\n");
    for (int seed = first; seed <= last; ++seed) {
        const RaceRow r = PlayOnBike(bike, seed, model->style, CareerFolder(), track);
        fmt::print("{},{},{},{:.3f},{:.3f},{},{},{},{},{}\n", seed, r.place, r.isCrashed, r.playerTime, r.winnerTime,
                   r.player.jumps, r.player.clean, r.player.crashes, r.player.turnJumps, r.player.turns);
    }
    return 0;
}

// ---- summaries ----

struct Stats {
    std::vector<double> values;
    void Add(double value) { values.push_back(value); }
    [[nodiscard]] double Mean() const {
        return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    }
    // Nearest-rank percentile.
    [[nodiscard]] double Percentile(double p) const {
        if (values.empty()) return 0;
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        const auto rank = static_cast<std::size_t>(std::ceil(p / 100 * static_cast<double>(sorted.size())));
        // With 5 values, p = 50 gives rank 3, the third smallest. The clamp turns the rank 0 of p
        // = 0 into 1, so 0 and 100 give the smallest and the largest value.
        return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
    }
};

// An empty whole gives 0 instead of a division by zero, so a share of 0 can also mean that there
// were no cases.
double Share(int part, int whole) { return whole > 0 ? static_cast<double>(part) / whole : 0.0; }

struct TrackCell {
    int races = 0;
    int wins = 0;
    int crashedRaces = 0;
    Stats playerTime;
    Stats winnerTime;
    Stats gap;
    RaceTally::Bikes player;
    RaceTally::Bikes bots;
    // Opponents entered, summed over the races: a field of 5 adds 4. It is what the opponents'
    // crashes are divided by.
    int botBikes = 0;
    Stats margin;
    int closeRaces = 0;
    Stats eased;
};

std::vector<RaceRow> ReadRaces(const std::vector<std::string>& files) {
    std::vector<RaceRow> rows;
    for (const std::string& name : files) {
        std::ifstream file(name);
        if (!file) throw std::runtime_error(fmt::format("cannot read {}", name));
        std::string line;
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

std::vector<std::string> ModelsIn(const std::vector<RaceRow>& rows) {
    std::vector<std::string> names;
    // Goes through the known models, not the rows, so the names come out in a fixed order, each
    // once. A model in the files but not in that list gets no lines in the per-model tables,
    // though its races still count in the overall figures.
    for (const Model& model : Models()) {
        if (std::any_of(rows.begin(), rows.end(), [&](const RaceRow& r) { return r.model == model.name; })) names.push_back(model.name);
    }
    return names;
}

// The player finished within a second of the bike that beat it or that it beat.
bool IsClose(const RaceRow& r) { return r.HasMargin() && std::fabs(r.Margin()) <= 1; }

bool IsWin(const RaceRow& r) { return r.place == 1 && !r.isCrashed; }

// The stream closes its file when it is destroyed, so each table in Summarize is opened in a block
// of its own and is complete at the block's end.
fmt::ostream OpenTable(const std::filesystem::path& path, const char* header) {
    auto out = fmt::output_file(path.string());
    out.print("{}\n", header);
    return out;
}

// What a turn is worth on one bike, from the same-seed races of `turns`.
struct TurnWorth {
    std::string bike;
    int races = 0;
    double turnsPerRace = 0;
    double secondsPerTurn = 0;
    double percentFaster = 0;
};

std::vector<TurnWorth> ReadTurns(const std::string& name) {
    std::vector<TurnWorth> worths;
    // The turns file is optional; without it the list is empty and Summarize leaves out the turn
    // table and its targets.
    if (name.empty()) return worths;
    std::ifstream file(name);
    if (!file) throw std::runtime_error(fmt::format("cannot read {}", name));
    std::string line;
    if (!std::getline(file, line) || line != TURNS_HEADER) throw std::runtime_error(fmt::format("{} is not a turns file of this report", name));
    struct Sums {
        int races = 0;
        double saved = 0;
        double still = 0;
        int turns = 0;
    };
    // A vector with a search instead of a map, so the bikes stay in the order of the file and are
    // not sorted by name.
    std::vector<std::pair<std::string, Sums>> byBike;
    for (int number = 2; std::getline(file, line); ++number) {
        if (line.empty()) continue;
        const std::vector<std::string> cells = SplitCells(line);
        try {
            if (cells.size() != 9) throw std::runtime_error(fmt::format("{} cells, not 9", cells.size()));
            const float flip = ToFloat(cells[3], "a cell");
            const float still = ToFloat(cells[4], "a cell");
            const int turns = ToInt(cells[5], "a cell");
            // A crashed or unfinished race says nothing about the boost.
            if (flip <= 0 || still <= 0 || ToInt(cells[8], "a cell") != 0) continue;
            auto found = std::find_if(byBike.begin(), byBike.end(), [&](const auto& b) { return b.first == cells[0]; });
            if (found == byBike.end()) found = byBike.insert(byBike.end(), {cells[0], Sums{}});
            ++found->second.races;
            found->second.saved += still - flip;
            found->second.still += still;
            found->second.turns += turns;
        } catch (const std::exception& error) {
            throw std::runtime_error(fmt::format("{}, line {}: {}", name, number, error.what()));
        }
    }
    for (const auto& [bike, sums] : byBike) {
        TurnWorth worth;
        worth.bike = bike;
        worth.races = sums.races;
        worth.turnsPerRace = sums.races > 0 ? static_cast<double>(sums.turns) / sums.races : 0;
        // Both figures are taken from the sums, so long races weigh more than short ones. If the
        // still races add up to 60 s, the spinning ones to 57 s and they held 20 turns, a turn
        // saves 0.15 s and spinning is 5 % faster.
        worth.secondsPerTurn = sums.turns > 0 ? sums.saved / sums.turns : 0;
        worth.percentFaster = sums.still > 0 ? 100 * sums.saved / sums.still : 0;
        worths.push_back(worth);
    }
    return worths;
}

// Reads all input before it writes anything, so a bad line leaves the output folder as it was. It
// groups the rows by model and track, by race number and by class, writes a table from each
// grouping, and then checks the same figures against the targets. A target that is missed is only
// marked so in targets.txt; the return value stays 0.
int Summarize(const std::vector<std::string>& files, const std::string& turnsFile, const std::filesystem::path& outDir,
              double seconds) {
    const std::vector<RaceRow> rows = ReadRaces(files);
    if (rows.empty()) {
        fmt::print(stderr, "no races in the files given\n");
        return 1;
    }
    const std::vector<TurnWorth> turnRows = ReadTurns(turnsFile);
    std::filesystem::create_directories(outDir);
    if (!turnRows.empty()) {
        auto out = OpenTable(outDir / "turns.csv", "bike,races,turns_per_race,seconds_per_turn,percent_faster");
        for (const TurnWorth& w : turnRows) {
            out.print("{},{},{:.1f},{:.3f},{:.2f}\n", w.bike, w.races, w.turnsPerRace, w.secondsPerTurn, w.percentFaster);
        }
    }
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
        if (r.winnerTime > 0 && r.lastTime > 0) cell.gap.Add(r.lastTime - r.winnerTime);
        cell.player.Add(r.player);
        cell.bots.Add(r.bots);
        cell.botBikes += r.bikes - 1;
        if (r.HasMargin()) cell.margin.Add(r.Margin());
        if (IsClose(r)) ++cell.closeRaces;
        cell.eased.Add(r.eased);
    }
    {
        auto out = OpenTable(outDir / "tracks.csv",
                             "model,track,races,win_rate,player_time,player_time_p10,player_time_p90,winner_time,gap,gap_p90,"
                             "player_clean_share,player_crashes_per_race,bot_clean_share,bot_crashes_per_race,margin,margin_p10,"
                             "margin_p90,within_1s_share,player_crash_share,turn_jump_share,eased");
        for (const std::string& model : models) {
            for (const auto& [track, c] : tracks[model]) {
                // The arguments follow the header's columns. The times and the gap are means,
                // while margin is the median, so one runaway race hardly moves it. Crashes are
                // given twice for the player, per race and per jump.
                out.print("{},{},{},{:.3f},{:.2f},{:.2f},{:.2f},{:.2f},{:.2f},{:.2f},{:.3f},{:.3f},{:.3f},{:.3f},{:.2f},{:.2f},{:.2f},{:.3f},"
                          "{:.3f},{:.3f},{:.3f}\n",
                          model, track, c.races, Share(c.wins, c.races), c.playerTime.Mean(), c.playerTime.Percentile(10),
                          c.playerTime.Percentile(90), c.winnerTime.Mean(), c.gap.Mean(), c.gap.Percentile(90),
                          Share(c.player.clean, c.player.jumps), Share(c.player.crashes, c.races),
                          Share(c.bots.clean, c.bots.jumps), Share(c.bots.crashes, c.botBikes), c.margin.Percentile(50),
                          c.margin.Percentile(10), c.margin.Percentile(90), Share(c.closeRaces, c.races),
                          Share(c.player.crashes, c.player.jumps), Share(c.player.turnJumps, c.player.jumps), c.eased.Mean());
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
            for (int place = 1; place <= 5; ++place) out.print("{},{},{:.3f}\n", model, place, Share(counts[place], total));
        }
    }
    // Coins earned per race (the race's award and its crate), by race number over the careers.
    {
        auto out = OpenTable(outDir / "coins.csv", "model,race,careers,coins,coins_p10,coins_p90");
        for (const std::string& model : models) {
            std::map<int, Stats> byRace;
            for (const RaceRow& r : rows) {
                // Video coins are left out. Each career adds one value per race number, so later
                // numbers rest only on the careers that lasted that long, as the careers column
                // shows.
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
            if (r.race == 1) ++careers[r.model];
            if (r.level == 0) continue;
            // Model and seed name the career. Only the first row seen for a class counts, so the
            // rows of a career have to be in race order, as Play writes them: a class first raced
            // in race 16 was reached after 15 races.
            const auto key = std::make_pair(r.model + "#" + std::to_string(r.seed), r.level);
            if (!reached.contains(key)) {
                reached[key] = r.race - 1;
                classes[r.model][r.level].Add(r.race - 1);
            }
        }
        auto out = OpenTable(outDir / "classes.csv", "model,class_cc,careers_reaching,races_mean,races_min,races_max");
        for (const std::string& model : models) {
            for (const auto& [level, s] : classes[model]) {
                out.print("{},{},{},{:.1f},{:.0f},{:.0f}\n", model, 50 * level + 50, s.values.size(), s.Mean(), s.Percentile(0),
                          s.Percentile(100));
            }
        }
    }

    // The targets, with their figures.
    auto out = fmt::output_file((outDir / "targets.txt").string());
    // Pads the text to 118 characters so the verdicts line up; a longer text is not cut and pushes
    // its verdict to the right. Use note for a figure that has no target.
    auto line = [&](const std::string& text, bool isMet) { out.print("{:<118} {}\n", text, isMet ? "met" : "NOT met"); };
    auto note = [&](const std::string& text) { out.print("{}\n", text); };
    // The career count is taken from the first model in the alphabet, so it fits the others when
    // all were played with the same seeds.
    out.print("{} races, {} careers per model over {} tracks\n", rows.size(), careers.begin()->second,
              std::max_element(rows.begin(), rows.end(), [](const RaceRow& a, const RaceRow& b) { return a.track < b.track; })->track);
    // Takes the model and a test that picks the races, and returns the share won with the number
    // of races it rests on. The number matters when it is 0, as the share is then 0 as well.
    auto winShare = [&](const std::string& model, const auto& isCounted) {
        int wins = 0;
        int races = 0;
        for (const RaceRow& r : rows) {
            if (r.model != model || !isCounted(r)) continue;
            ++races;
            if (IsWin(r)) ++wins;
        }
        return std::make_pair(Share(wins, races), races);
    };
    auto percent = [](double share) { return 100 * share; };
    auto within = [](double value, double low, double high) { return value >= low && value <= high; };
    auto has = [&](const std::string& model) { return tracks.contains(model); };

    Stats trackOne;
    for (const std::string& model : models) {
        // The winners' times of all models go into one pool. The target tests the 10th and the
        // 90th percentile, so a few very short or long races do not make it fail.
        for (double t : tracks[model][1].winnerTime.values) trackOne.Add(t);
    }
    line(fmt::format("track 1 races last 40-70 s: winner's time {:.1f} s mean, {:.1f}-{:.1f} s (10th-90th percentile)",
                     trackOne.Mean(), trackOne.Percentile(10), trackOne.Percentile(90)),
         trackOne.Percentile(10) >= 40 && trackOne.Percentile(90) <= 70);

    if (has("greedy")) {
        // Finals are kept out of both class figures and get a target of their own, so no race is
        // counted twice here.
        const auto [fifty, fiftyRaces] = winShare("greedy", [](const RaceRow& r) { return r.level == 0 && !r.isFinals; });
        const auto [higher, higherRaces] = winShare("greedy", [](const RaceRow& r) { return r.level > 0 && !r.isFinals; });
        const auto [finals, finalsRaces] = winShare("greedy", [](const RaceRow& r) { return r.isFinals != 0; });
        line(fmt::format("greedy wins at 50 CC 80-85 %: {:.0f} % of {} races", percent(fifty), fiftyRaces), within(fifty, 0.8, 0.85));
        line(fmt::format("greedy wins at 100 CC and above 70-80 %: {:.0f} % of {} races", percent(higher), higherRaces),
             higherRaces > 0 && within(higher, 0.7, 0.8));
        line(fmt::format("greedy wins on finals 60-70 %: {:.0f} % of {} races", percent(finals), finalsRaces), within(finals, 0.6, 0.7));
    }
    if (has("strong")) {
        const auto [strong, races] = winShare("strong", [](const RaceRow&) { return true; });
        line(fmt::format("strong wins 90-95 %: {:.0f} % of {} races", percent(strong), races), within(strong, 0.9, 0.95));
    }
    for (const char* model : {"weak", "human"}) {
        if (!has(model)) continue;
        std::set<int> levels;
        for (const RaceRow& r : rows) {
            if (r.model == model) levels.insert(r.level);
        }
        std::string perClass;
        bool isMet = true;
        for (int level : levels) {
            const auto [share, races] = winShare(model, [level](const RaceRow& r) { return r.level == level; });
            perClass += fmt::format("{}{} CC {:.0f} % ({})", perClass.empty() ? "" : ", ", 50 * level + 50, percent(share), races);
            isMet = isMet && within(share, 0.55, 0.65);
        }
        double worst = 1;
        int worstTrack = 0;
        for (const auto& [track, c] : tracks[model]) {
            // Strictly lower, so on equal shares the earlier track is named. A model that won
            // everything keeps the starting values and is shown with 100 % on track 0.
            if (Share(c.wins, c.races) < worst) {
                worst = Share(c.wins, c.races);
                worstTrack = track;
            }
        }
        line(fmt::format("{} wins 55-65 % per class: {}", model, perClass), isMet);
        line(fmt::format("{} wins no track below 35 %: lowest {:.0f} % (track {})", model, percent(worst), worstTrack), worst >= 0.35);
    }
    if (has("noflip")) {
        const auto [share, races] = winShare("noflip", [](const RaceRow& r) { return r.track >= 7; });
        line(fmt::format("never-flip wins from track 7 on at most 30 %: {:.0f} % of {} races", percent(share), races), share <= 0.3);
    }
    if (has("greedy")) {
        Stats margins;
        int bigWins = 0;
        int close = 0;
        int races = 0;
        for (const RaceRow& r : rows) {
            if (r.model != "greedy") continue;
            ++races;
            // Close races are counted over wins and losses alike; the lines below go on with the
            // wins that have a margin, so the two shares have different wholes.
            if (IsClose(r)) ++close;
            if (!IsWin(r) || !r.HasMargin()) continue;
            margins.Add(r.Margin());
            if (r.Margin() > 3) ++bigWins;
        }
        const double big = Share(bigWins, static_cast<int>(margins.values.size()));
        line(fmt::format("greedy median winning margin to second 0.7-1.5 s: {:.2f} s over {} wins", margins.Percentile(50),
                         margins.values.size()),
             within(margins.Percentile(50), 0.7, 1.5));
        line(fmt::format("greedy wins by more than 3 s at most 10 %: {:.0f} %", percent(big)), big <= 0.1);
        line(fmt::format("greedy races decided within 1 s at least 40 %: {:.0f} % of {} races", percent(Share(close, races)), races),
             Share(close, races) >= 0.4);
    }
    // Races spent in each class the career left, and how many of them with all four bars full.
    auto perRaise = [&](const std::string& model) {
        std::map<std::pair<int, int>, std::pair<int, int>> byClass;
        std::map<int, int> topLevel;
        for (const RaceRow& r : rows) {
            if (r.model != model) continue;
            auto& [racesIn, saving] = byClass[{r.seed, r.level}];
            ++racesIn;
            saving += r.isFullBars;
            topLevel[r.seed] = std::max(topLevel[r.seed], r.level);
        }
        Stats races;
        Stats saving;
        for (const auto& [key, counts] : byClass) {
            // The highest class of a career was not left, so how many races it would have taken is
            // unknown. A career that raced in classes 0, 1 and 2 gives values for 0 and 1.
            if (key.second >= topLevel[key.first]) continue;
            races.Add(counts.first);
            saving.Add(counts.second);
        }
        return std::make_pair(races, saving);
    };
    if (has("greedy")) {
        const auto [races, saving] = perRaise("greedy");
        if (races.values.empty()) {
            line("greedy races per class raise 15-20: no class raised", false);
        } else {
            line(fmt::format("greedy races per class raise 15-20: {:.1f} mean ({:.0f}-{:.0f}) over {} raises", races.Mean(),
                             races.Percentile(0), races.Percentile(100), races.values.size()),
                 within(races.Mean(), 15, 20));
            // The mean is only shown; the target is judged by the worst class of any career.
            line(fmt::format("greedy races with full bars, only saving, at most 4 a class: {:.1f} mean, {:.0f} at most",
                             saving.Mean(), saving.Percentile(100)),
                 saving.Percentile(100) <= 4);
        }
        if (has("video")) {
            const auto [videoRaces, videoSaving] = perRaise("video");
            if (!videoRaces.values.empty() && videoRaces.Mean() > 0) {
                // With 18 races per raise for greedy and 12 for video this is 1.5. The two models
                // differ only in watching videos, so the ratio is what the videos are worth.
                const double speedUp = races.Mean() / videoRaces.Mean();
                note(fmt::format("videos: a class raise after {:.1f} races instead of {:.1f}, {:.2f}x as fast (above 2x wants a lever)",
                                 videoRaces.Mean(), races.Mean(), speedUp));
            }
        }
    }
    if (!turnRows.empty()) {
        for (const TurnWorth& worth : turnRows) {
            // With position 0, rfind only looks at the start of the name, so 50cc-bare and
            // 50cc-full pass and 150cc-full does not.
            if (worth.bike.rfind("50cc", 0) != 0) continue;
            line(fmt::format("one landed turn saves 0.15-0.2 s at 50 CC ({}): {:.3f} s; the flipping race {:.1f} % faster (3-5 %)",
                             worth.bike, worth.secondsPerTurn, worth.percentFaster),
                 within(worth.secondsPerTurn, 0.15, 0.2) && within(worth.percentFaster, 3, 5));
        }
    }
    if (has("weak")) {
        RaceTally::Bikes weak;
        for (const auto& [track, c] : tracks["weak"]) weak.Add(c.player);
        line(fmt::format("weak rider crashes on 1-3 % of jumps: {:.1f} % of {}", percent(Share(weak.crashes, weak.jumps)), weak.jumps),
             within(Share(weak.crashes, weak.jumps), 0.01, 0.03));
    }
    {
        RaceTally::Bikes bots;
        for (const RaceRow& r : rows) bots.Add(r.bots);
        // Crashes divided by racing time in units of 120 s: 3 crashes in 600 s are 0.6. Without
        // any racing time it is 0.
        const double perTwoMinutes = bots.racingSeconds > 0 ? bots.crashes / (static_cast<double>(bots.racingSeconds) / 120) : 0;
        line(fmt::format("opponents crash at most once per two minutes of racing each: {:.2f}", perTwoMinutes), perTwoMinutes <= 1);
    }
    std::string crashes;
    for (const std::string& model : models) {
        RaceTally::Bikes player;
        for (const auto& [track, c] : tracks[model]) player.Add(c.player);
        crashes += fmt::format("{}{} {:.1f} %", crashes.empty() ? "" : ", ", model, percent(Share(player.crashes, player.jumps)));
    }
    note("crashes per jump by model: " + crashes);
    if (has("human") && tracks["human"].contains(1)) {
        const RaceTally::Bikes& first = tracks["human"][1].player;
        const double turns = Share(first.turnJumps, first.jumps);
        const double crashed = Share(first.crashes, first.jumps);
        line(fmt::format("human-like rider on track 1: a counted turn on {:.0f} % of jumps (60 %+), crashes on {:.0f} % (15 % at most)",
                         percent(turns), percent(crashed)),
             turns >= 0.6 && crashed <= 0.15);
    }
    if (classes.contains("greedy") && classes["greedy"].contains(1)) {
        // Class 1 alone: the values are the races each career ran before it first raced on the 100
        // cc. Careers that stayed at 50 cc have no value here, so they do not pull the mean.
        const Stats& first = classes["greedy"][1];
        line(fmt::format("first class raise after 15-25 races of ordinary play: {:.1f} races mean ({:.0f}-{:.0f})", first.Mean(),
                         first.Percentile(0), first.Percentile(100)),
             first.Mean() >= 15 && first.Mean() <= 25);
    }
    if (has("bare")) {
        const double early = winShare("bare", [](const RaceRow& r) { return r.track <= 2; }).first;
        const double late = winShare("bare", [](const RaceRow& r) { return r.track >= 10; }).first;
        line(fmt::format("early tracks winnable without upgrades: tracks 1-2 won in {:.0f} % of races", percent(early)), early >= 0.3);
        line(fmt::format("later tracks not: tracks 10 on won in {:.0f} % of races", percent(late)), late <= 0.1);
    }
    {
        int easedRaces = 0;
        int easedWins = 0;
        for (const RaceRow& r : rows) {
            if (r.eased <= 0) continue;
            ++easedRaces;
            if (IsWin(r)) ++easedWins;
        }
        note(fmt::format("eased after losses in a row: {} races ({:.1f} %), {} of them won", easedRaces,
                         percent(Share(easedRaces, static_cast<int>(rows.size()))), easedWins));
    }
    // 0 is the default of --seconds and means that no time was given, so the line is left out.
    if (seconds > 0) line(fmt::format("the report plays in under two minutes: {:.0f} s", seconds), seconds < 120);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays the championship with real races under player models and writes the balance report's tables"};
    // Exactly one subcommand has to be given, which is why they can share variables such as model
    // and seeds below without one upsetting another.
    app.require_subcommand(1);

    std::string model;
    std::string seeds = "1";
    int tracks = 30;
    std::string out;
    CLI::App* play = app.add_subcommand("play", "play one career per seed; one CSV line per race");
    play->add_option("--model", model, ModelNames())->required();
    play->add_option("--seeds", seeds, "a seed or a range like 1-8")->capture_default_str();
    play->add_option("--tracks", tracks, "play until this track is won or passed")->capture_default_str()->check(CLI::Range(1, 300));
    play->add_option("--out", out, "the CSV file to write")->required();

    std::string turnsOut;
    CLI::App* turns = app.add_subcommand("turns", "race each bike spinning and not on the same seeds; one CSV line per race");
    turns->add_option("--seeds", seeds, "a seed or a range like 1-8")->capture_default_str();
    turns->add_option("--out", turnsOut, "the CSV file to write")->required();

    int track = 1;
    int level = 0;
    bool isFull = false;
    CLI::App* ride = app.add_subcommand("ride", "one race per seed on one track and bike; one line per race");
    ride->add_option("--model", model, ModelNames())->required();
    ride->add_option("--seeds", seeds, "a seed or a range like 1-8")->capture_default_str();
    ride->add_option("--track", track, "the track")->required()->check(CLI::Range(1, 300));
    ride->add_option("--class", level, "the engine class, 0 for 50 CC")->capture_default_str()->check(CLI::Range(0, 6));
    ride->add_flag("--full", isFull, "all four bars of the class full");

    std::vector<std::string> files;
    std::string turnsFile;
    std::string outDir;
    double seconds = 0;
    CLI::App* summarize = app.add_subcommand("summarize", "turn race files into the report's tables and targets.txt");
    summarize->add_option("--out", outDir, "folder for the tables")->required();
    summarize->add_option("--turns", turnsFile, "the file written by turns")->check(CLI::ExistingFile);
    summarize->add_option("--seconds", seconds, "how long the races took, for the targets");
    summarize->add_option("files", files, "race files written by play")->required()->check(CLI::ExistingFile);

    // The macro returns from main on a parse error and also after --help, so below this line the
    // options are complete and in range.
    CLI11_PARSE(app, argc, argv);
    Log::SetConsoleLevel(Log::Level::Error);
    try {
        if (*play) {
            // Play, turns and ride open the silent device before any world is made, so no speaker
            // output is needed; summarize runs no race and opens none.
            AudioDevice::OpenSilent();
            return Play(model, seeds, tracks, out);
        }
        if (*turns) {
            AudioDevice::OpenSilent();
            return PlayTurns(seeds, turnsOut);
        }
        if (*ride) {
            AudioDevice::OpenSilent();
            return PlayRide(model, seeds, track, level, isFull);
        }
        return Summarize(files, turnsFile, outDir, seconds);
    } catch (const std::exception& error) {
        // Bad seeds, unreadable files and malformed lines arrive here as exceptions and end in one
        // line and exit code 1; an unknown model returns 2 without passing here.
        fmt::print(stderr, "BalanceReport: {}\n", error.what());
        return 1;
    }
}
