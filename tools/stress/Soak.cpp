// Plays whole careers headless with a scripted player (races, purchases, class raises, bike choice,
// crates, resets) and checks the game's invariants after every race. See tools/soak.sh.

#include <chrono>
#include <filesystem>
#include <memory>
#include <cstdio>
#include <random>
#include <string>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "career/SaveSystem.hpp"
#include "race/RaceSession.hpp"
#include "race/Replay.hpp"
#include "race/ReplayStore.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/HeadlessRace.hpp"
#include "screens/BikeSelectButton.hpp"
#include "screens/BikeSelection.hpp"
#include "screens/BikeUpgrader.hpp"
#include "screens/CustomButton.hpp"
#include "screens/PauseMenu.hpp"
#include "screens/ScreenTransitioner.hpp"
#include "screens/Statbar.hpp"
#include "screens/TimedLootCrate.hpp"
#include "screens/VideoQuestion.hpp"
#include "tools/stress/StressKit.hpp"

namespace {

// Every career loads this scene first, and ReachMap compares the active scene's name with it to
// know that the player is back.
constexpr std::string_view MAP = "LevelSelect";

// One instance serves the whole run: each Player adds to it through a reference, so the race count
// that main uses for warming up and memory checks runs on across careers.
struct Tally {
    int races = 0;
    int crashes = 0;
    int purchases = 0;
    int raises = 0;
    int bikeChoices = 0;
    int crates = 0;
    int careersWithoutCrates = 0;
    // Races in which somebody else finished first; one with a crash can count here and in crashes
    // as well.
    int lost = 0;
    int resets = 0;
    int replays = 0;
};

// The scripted player, one seed's career.
class Player {
public:
    // A career of an odd seed declines the free crate: on the bare bike it loses races, finals
    // last of three among them, and those must replay as they were ridden too.
    Player(SceneDriver& sceneDriver, Tally& runTally, int seed)
        : driver(sceneDriver), tally(runTally), rng(static_cast<unsigned>(seed)), isLeavingCrates(seed % 2 != 0) {
        if (isLeavingCrates) ++tally.careersWithoutCrates;
    }

    // Where the game got stuck or a race did not end.
    [[nodiscard]] const std::vector<std::string>& Stuck() const { return stuck; }

    // Confirms popups (results, loot wheel, class raise) as a player pressing Enter does, until the
    // map shows; false when the game is stuck.
    bool ReachMap() {
        // Each attempt without the map costs 41 frames, so 40 of them give the game 1640 frames,
        // about 27 seconds of game time, to come back.
        for (int attempt = 0; attempt < 40; ++attempt) {
            if (driver.SceneName() == MAP && !driver.GetWorld().IsLoadingScene()) {
                // The half second of frames comes before the popup test, so that a popup opening
                // shortly after the map shows is still noticed.
                driver.StepFrames(30);
                if (!HasOpenPopup()) return true;
            }
            driver.PressKey(Key::Enter);
            driver.StepFrames(40);
        }
        // Once the attempts are used up, the scene's name alone decides, whether or not a popup is
        // open.
        return driver.SceneName() == MAP;
    }

    // Rides one race, counts it and confirms its popups back to the map. The replay check comes
    // last because it plays a second race, which would otherwise start over the first one's
    // results. Trouble is noted through Fault and the career goes on.
    void Race(const std::string& where) {
        const HeadlessRace::Outcome outcome = HeadlessRace::Play(driver.GetWorld());
        ++tally.races;
        if (outcome.hasPlayerCrashed) ++tally.crashes;
        // The front of the list is taken as the winner; a race that nobody finished leaves it
        // empty and is not counted as lost.
        if (!outcome.finishers.empty() && !outcome.finishers.front().isPlayer) ++tally.lost;
        if (!outcome.isRaceOver) Fault(where, "the race did not end");
        // Autoplay is a static switch that outlasts the race, so it is turned off before the
        // scripted key presses take over.
        GameScene::SetAutoplay(false);
        if (!ReachMap()) Fault(where, fmt::format("stuck in {} after the race", driver.SceneName()));
        if (!outcome.hasPlayerCrashed) CheckReplay(where, outcome);
    }

    // The race just ridden was kept as a replay, and plays back to the same finish times and places
    // without paying anything.
    void CheckReplay(const std::string& where, const HeadlessRace::Outcome& race) {
        std::filesystem::path newest;
        std::error_code error;
        // The error_code overloads do not throw: a missing folder just ends the loop with `newest`
        // empty, which is reported below. Newest means the greatest file name, not the latest file
        // time, so replay names must sort in the order the races were ridden.
        for (std::filesystem::directory_iterator it(ReplayStore::Folder(), error), end; !error && it != end; it.increment(error)) {
            const std::filesystem::path& path = it->path();
            if (path.filename().string().starts_with("race-") && (newest.empty() || path.filename() > newest.filename())) newest = path;
        }
        // Finding the same file as after the previous checked race means that this race added
        // none.
        if (newest.empty() || newest == lastReplay) {
            Fault(where, "the race was not kept as a replay");
            return;
        }
        // Remembered before it is read, so that a file that fails to load is not taken for the
        // next race's replay.
        lastReplay = newest;
        const ReplayReadResult read = LoadReplayFile(newest.string());
        if (!read.replay) {
            Fault(where, read.error);
            return;
        }
        // CompareResults returns an empty text when both sides agree. This first comparison judges
        // what was written to the file; the one after the playback judges whether riding it again
        // gives the same finish. A fault here does not skip the second.
        if (const std::string kept = HeadlessRace::CompareResults(read.replay->results, race.finishers); !kept.empty()) {
            Fault(where, fmt::format("the replay {} does not hold the race's results: {}", newest.string(), kept));
        }
        const int coinsBefore = SaveSystem::Instance().GetState().PLAYER_COINS;
        const int trackBefore = SaveSystem::Instance().GetState().LEVELS_UNLOCKED;
        // The session has to hold the replay before Play starts the race. It gets a copy of its
        // own, while `read` keeps the results for the comparison.
        RaceSession::Instance().SetPlayback(std::make_shared<Replay>(*read.replay));
        const HeadlessRace::Outcome played = HeadlessRace::Play(driver.GetWorld(), {}, 0);
        if (const std::string difference = HeadlessRace::CompareResults(read.replay->results, played.finishers); !difference.empty()) {
            Fault(where, fmt::format("the replay {} did not come out as recorded: {}", newest.string(), difference));
        } else {
            ++tally.replays;
        }
        GameScene::SetAutoplay(false);
        if (!ReachMap()) Fault(where, fmt::format("stuck in {} after the replay", driver.SceneName()));
        // Compared only once the popups are confirmed and the map is back, so that anything paid
        // along the way would show.
        if (SaveSystem::Instance().GetState().PLAYER_COINS != coinsBefore || SaveSystem::Instance().GetState().LEVELS_UNLOCKED != trackBefore) {
            Fault(where, "the replay paid coins or moved the championship on");
        }
    }

    // What a player does on the map between races, drawn from the seed.
    void OnTheMap() {
        // The choices here and in VisitGarage come from `rng` in the order of the calls, so
        // adding, removing or moving a draw changes the rest of the career for a given seed.
        if (Chance(0.5)) VisitGarage();
        if (auto* crate = driver.GetWorld().FindObjectOfType<TimedLootCrate>(); crate && crate->IsReady()) {
            crate->OnClick();
            // The crate asks before its video: yes, or no in a career that leaves it alone.
            if (auto* question = driver.GetWorld().FindObjectOfType<VideoQuestion>(); question && question->IsOpen()) {
                if (isLeavingCrates) {
                    question->Close();
                } else {
                    question->Watch();
                    // Counts videos agreed to, not crates clicked: a crate that opens no question
                    // adds nothing.
                    ++tally.crates;
                }
            }
            ReachMap();
        }
        // The settings' reset progress, confirmed.
        if (Chance(1.0 / 150)) {
            // At 1 in 150 visits, the default 4 careers of 25 races make 100 visits and so about
            // 0.67 resets on average.
            if (auto* settings = driver.GetWorld().FindObjectOfType<PauseMenu>(true)) {
                settings->ResetProgress();
                // The reset takes two steps, as in the menu: the request, some frames for the
                // question to appear, then the confirmation.
                driver.StepFrames(30);
                settings->ConfirmReset();
                ++tally.resets;
                ReachMap();
            }
        }
    }

private:
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
    // Draws from 0 to n - 1, both included, so n must be at least 1; callers test their lists for
    // emptiness first.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    void Fault(const std::string& where, const std::string& what) { stuck.push_back(where + ": " + what); }

    // A submit button on screen other than the map's own: some popup waits for the player.
    [[nodiscard]] bool HasOpenPopup() const {
        // The map's own RaceButton is a submit button too. Without the exception the bare map
        // would look like an open popup and ReachMap would go on pressing Enter.
        for (Button* button : driver.PressableButtons()) {
            if (button->isSubmit && button->Object().Name() != "RaceButton") return true;
        }
        return false;
    }

    // Goes to the garage, tries some upgrades, a class raise and sometimes another bike, then
    // returns. Clicks are made without asking whether the player can afford them; what counts is
    // the change in the saved state afterwards.
    void VisitGarage() {
        GameObject* garageButton = driver.GetWorld().ActiveScene().Find("LevelSelectCanvas/GarageButton");
        if (!garageButton || !driver.Click(*garageButton)) return;
        // Gives the slide to the garage 80 frames, about 1.3 seconds; the test below then leaves
        // quietly if the bike screen is not showing.
        driver.StepFrames(80);
        auto* slide = driver.GetWorld().FindObjectOfType<ScreenTransitioner>();
        auto* upgrader = driver.GetWorld().FindObjectOfType<BikeUpgrader>();
        auto* selection = driver.GetWorld().FindObjectOfType<BikeSelection>();
        if (!slide || !upgrader || !selection || !slide->IsShowingBikeSelect()) return;

        // Below(8) gives 0 to 7 presses. The list is tested again before every press because Below
        // cannot draw from an empty one.
        for (int presses = Below(8); presses > 0 && !upgrader->statbars.empty(); --presses) {
            const Statbar* bar = upgrader->statbars[static_cast<size_t>(Below(static_cast<int>(upgrader->statbars.size())))].Get();
            if (!bar || !bar->buyButton) continue;
            const int before = SaveSystem::Instance().GetState().PLAYER_COINS;
            driver.Click(*bar->buyButton);
            driver.StepFrames(6);
            // A purchase shows as a drop in coins; a press that buys nothing leaves the balance
            // alone and is not counted.
            if (SaveSystem::Instance().GetState().PLAYER_COINS < before) ++tally.purchases;
        }
        CustomButton* raise = upgrader->upgradeButton.Get();
        if (raise && raise->Object().ActiveInHierarchy() && raise->IsInteractable()) {
            const int before = SaveSystem::Instance().GetState().BIKE_UPGRADE_LEVEL;
            driver.Click(raise->Object());
            driver.StepFrames(120);
            // Confirms up to four popups that follow the raise, since an open one could take the
            // clicks meant for the garage.
            for (int i = 0; i < 4 && HasOpenPopup(); ++i) {
                driver.PressKey(Key::Enter);
                driver.StepFrames(60);
            }
            if (SaveSystem::Instance().GetState().BIKE_UPGRADE_LEVEL > before) ++tally.raises;
        }
        if (!selection->Buttons().empty() && Chance(0.4)) {
            const auto& buttons = selection->Buttons();
            if (BikeSelectButton* bike = buttons[static_cast<size_t>(Below(static_cast<int>(buttons.size())))].Get()) {
                // Clicking a bike only puts it on view; the select button makes the choice. If
                // that button is hidden or disabled for this bike, no choice is counted.
                bike->OnClick();
                driver.StepFrames(10);
                if (CustomButton* select = slide->selectButton.Get();
                    select && select->Object().ActiveInHierarchy() && select->IsInteractable()) {
                    driver.Click(select->Object());
                    ++tally.bikeChoices;
                }
            }
        }
        driver.StepFrames(10);
        if (CustomButton* back = slide->backButton.Get(); back && back->Object().ActiveInHierarchy()) driver.Click(back->Object());
        // Lets the slide back to the map finish before OnTheMap looks for the crate.
        driver.StepFrames(80);
    }

    // Driver and tally belong to main and must outlive the player.
    SceneDriver& driver;
    Tally& tally;
    std::vector<std::string> stuck;
    // Kept apart from the game's own Random, which SceneDriver seeds with the same number, so the
    // player's draws do not shift the game's.
    std::mt19937 rng;
    bool isLeavingCrates;
    std::filesystem::path lastReplay;
};

}  // namespace

// Runs one career per seed, each with a fresh folder, driver and player, while the tally and
// invariants carry over from one to the next. The exit status is 0 only when neither the player
// nor the invariants noted a fault.
int main(int argc, char** argv) {
    CLI::App app{"Plays whole careers headless with a scripted player and checks the game's invariants after every race."};
    int seeds = 4;
    int firstSeed = 1;
    int races = 25;
    std::string dataDir = "/tmp/flipwheel-soak";
    app.add_option("--seeds", seeds, "Careers, one per seed")->check(CLI::PositiveNumber);
    app.add_option("--first-seed", firstSeed, "Seed of the first career");
    app.add_option("--races", races, "Races in each career")->check(CLI::PositiveNumber);
    app.add_option("--data-dir", dataDir, "Folder for the careers' data folders (emptied first)");
    CLI11_PARSE(app, argc, argv);

    const auto started = std::chrono::steady_clock::now();
    Invariants invariants;
    Tally tally;
    std::vector<std::string> stuck;
    double gameSeconds = 0;
    for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        const std::filesystem::path folder = std::filesystem::path(dataDir) / fmt::format("seed-{}", seed);
        // Deletes the seed's folder with all its contents, so the career starts without a save. It
        // must happen before the driver is built on that folder.
        std::filesystem::remove_all(folder);
        SceneDriver driver(folder, seed);
        driver.Load(MAP);
        Player player(driver, tally, seed);
        player.ReachMap();
        for (int race = 1; race <= races; ++race) {
            const std::string where = fmt::format("seed {} race {}", seed, race);
            player.Race(where);
            // Checked once after the race and again after the map visit, so the fault line tells
            // which of the two broke something.
            invariants.Check(driver, where);
            player.OnTheMap();
            invariants.Check(driver, where + ", on the map");
            // Counts races over all careers, so the baseline is set once, after the fifth race of
            // the run. A run of fewer than five races never sets it, and its memory is not judged.
            if (tally.races == 5) invariants.SetWarmedUp(driver);
            if (tally.races % 50 == 0) invariants.CheckMemory(where);
        }
        invariants.CheckMemory(fmt::format("seed {} end", seed));
        gameSeconds += static_cast<double>(driver.Frames()) * SceneDriver::FRAME;
        // Copied out now, as the player and its list end with this pass of the loop.
        stuck.insert(stuck.end(), player.Stuck().begin(), player.Stuck().end());
    }
    for (const std::string& line : stuck) std::printf("FAULT %s\n", line.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::string summary = fmt::format(
        "{} races in {} careers ({} crashed, {} lost), {} purchases, {} class raises, {} bike choices, {} crates ({} careers declining them), {} resets, "
        "{} replays played back to the recorded finish; "
        "{:.1f} h of game time in {:.0f} s; resident memory {:.1f} MiB after warming up, {:.1f} MiB at the end{}; "
        "at most {} pooled objects alive at a check",
        tally.races, seeds, tally.crashes, tally.lost, tally.purchases, tally.raises, tally.bikeChoices, tally.crates,
        tally.careersWithoutCrates, tally.resets, tally.replays,
        gameSeconds / 3600, seconds, invariants.WarmResidentMiB(), invariants.ResidentMiB(),
        IsMemoryMeasurable() ? "" : " (not judged under the sanitizers)", invariants.MostPooled());
    const int status = Report(invariants, summary);
    // Faults noted by the player are not among those Report sees, so they are joined into the exit
    // status here.
    return stuck.empty() ? status : 1;
}
