/*
 * Plays one race from load to results with no one at the controls and reports how it went. Play
 * does the shared work: it loads the scene, steps the world until the race is over or its time is
 * up, closes the results and gathers an Outcome. Run uses it for a normal race, saves the
 * settings, prints the outcome and turns it into an exit status. RunReplay uses it for a recorded
 * race and checks the finishers with CompareResults. Both quit the world only after Play has read
 * what it needs.
 */
#include "scenes/GameServices.hpp"
#include "scenes/HeadlessRace.hpp"

#include <fmt/format.h>

#include "career/LevelController.hpp"
#include "career/SaveSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "career/BikeInfo.hpp"
#include "raceflow/GameController.hpp"
#include "race/RaceSession.hpp"
#include "hud/UIController.hpp"
#include "hud/WinnerList.hpp"
#include "scenes/GameScene.hpp"
#include "screens/CoinCounter.hpp"

namespace {

// The active component of type T, kept in `found` between calls.
template <class T>
T* FindActive(const World& world, Ref<T>& found) {
    // The kept component serves until it is gone or its object is inactive; then the world is
    // searched again. The result may be null, and the search repeats on the next call.
    T* live = found.Get();
    if (!live || !live->Object().ActiveInHierarchy()) {
        live = world.FindObjectOfType<T>();
        found = live;
    }
    return live;
}

}  // namespace

HeadlessRace::Outcome HeadlessRace::Play(World& world, const FrameHook& afterFrame, float frameSeconds) {
    Outcome outcome;
    // Autoplay is read as the scene is built, so it has to be set before the load below.
    GameScene::SetAutoplay(true);
    // Read before Start, so the plain services must exist already: the caller runs MakeRunServices
    // first. The difference at the end is measured from this value.
    const int balanceBefore = SaveSystem::Instance().GetState().PLAYER_COINS;
    GameServices::Start(world);
    // This only begins the load. The steps of length 0 that follow finish it without using up game
    // time.
    world.LoadSceneAsync(GameScene::NAME);
    while (world.IsLoadingScene()) world.Step(0);
    if (LevelController* levels = LevelController::Instance()) outcome.track = levels->GetCurrentLevel().index;

    // The frames are run here rather than by the headless loop, whose end would quit the world
    // before the results are closed and read.
    if (frameSeconds <= 0) frameSeconds = world.time.fixedDeltaTime * static_cast<float>(FixedStepAccumulator::MAX_STEPS_PER_FRAME);
    // Worked out after a zero frame length has been replaced, since it divides by it. The fraction
    // is dropped, so the run never goes past the limit.
    const auto maxFrames = static_cast<uint64_t>(MAX_RACE_SECONDS / frameSeconds);
    // Game time is never negative, so -1 means the player is still riding.
    double playerDoneAt = -1;
    // Looked up once and kept: searching every component each frame cost more than the frame.
    Ref<GameController> controllerRef;
    Ref<UIController> uiRef;
    // Over when every bike has finished, or when the others have had their waiting time after the
    // player finished or crashed. Until the player is done it is never over, even if all the rest
    // are in. The moment is noted once, so later frames don't restart the wait.
    auto isOver = [&] {
        const GameController* controller = FindActive(world, controllerRef);
        const UIController* ui = FindActive(world, uiRef);
        if (!controller || !ui) return false;
        if (playerDoneAt < 0 && (ui->IsPlayerDone() || ui->HasCrashed())) playerDoneAt = world.time.time;
        if (playerDoneAt < 0) return false;
        const bool isEveryoneIn = controller->Winners().size() == controller->Bikes().size();
        return isEveryoneIn || world.time.time - playerDoneAt > MAX_WAIT_FOR_OTHERS_SECONDS;
    };
    while (outcome.frames < maxFrames) {
        world.Step(frameSeconds);
        // Counted before the check, so the frame that ends the race is included, and the hook has
        // seen it too.
        ++outcome.frames;
        if (afterFrame) afterFrame(world);
        if (isOver()) {
            outcome.isRaceOver = true;
            break;
        }
    }

    auto* ui = world.FindObjectOfType<UIController>();
    outcome.hasPlayerCrashed = ui && ui->HasCrashed();
    const GameController* controller = world.FindObjectOfType<GameController>();
    if (controller) {
        // In a replay the recording names the track, which replaces the championship's level read
        // earlier.
        if (controller->playback) outcome.track = controller->playback->track;
        // Winners, placements and times run in parallel by index. A winner's entry can be empty;
        // the row is kept, without a name and not as the player, so place and time are not lost.
        for (size_t i = 0; i < controller->Winners().size(); ++i) {
            const auto& winner = controller->Winners()[i];
            outcome.finishers.push_back({controller->Placements()[i], winner ? winner->name : std::string(),
                                         controller->FinishTimes()[i], winner && winner->isPlayer});
        }
    }
    if (WinnerList* list = world.FindObjectOfType<WinnerList>(true)) {
        // Closing banks the award; a replay has none.
        if (ui && ui->IsPlayerDone() && (!controller || controller->IsPaid())) list->Close();
        for (const WinnerList::Row& row : list->Rows()) {
            outcome.table.push_back(fmt::format("{:>2}  {:<24} {}{}", row.place, row.name, row.time, row.isPlayer ? "  (you)" : ""));
        }
    }
    // The race ends here for the headless run: what it held back is written now, once.
    if (SaveSystem::Instance().AreWritesHeld()) static_cast<void>(SaveSystem::Instance().CommitHeldWrites());
    // Read after the results are closed and held writes are done, so the award is in it: 120
    // before and 155 now gives 35 banked. The write error is taken last for the same reason.
    outcome.balance = SaveSystem::Instance().GetState().PLAYER_COINS;
    outcome.coinsBanked = outcome.balance - balanceBefore;
    outcome.saveError = SaveSystem::Instance().LastWriteError();
    return outcome;
}

namespace {

void PrintTable(const HeadlessRace::Outcome& outcome, std::FILE* out) {
    std::fprintf(out, "Track %d results\n", outcome.track);
    for (const std::string& line : outcome.table) std::fprintf(out, "%s\n", line.c_str());
}

}  // namespace

// The game time is frames times FRAME_SECONDS, so it is right only for a race played at that frame
// length. RunReplay uses longer frames and prints no such line.
void HeadlessRace::Print(const Outcome& outcome, std::FILE* out) {
    PrintTable(outcome, out);
    if (outcome.hasPlayerCrashed) std::fprintf(out, "The player crashed; the coins picked up were banked without the bonus.\n");
    if (!outcome.isRaceOver) std::fprintf(out, "The race did not end within %.0f s of game time.\n", static_cast<double>(MAX_RACE_SECONDS));
    if (outcome.saveError.empty()) {
        std::fprintf(out, "Coins banked: %d (balance %d)\n", outcome.coinsBanked, outcome.balance);
    } else {
        std::fprintf(out, "Coins won: %d, NOT SAVED. %s\n", outcome.coinsBanked, outcome.saveError.c_str());
    }
    if (!outcome.settingsError.empty()) std::fprintf(out, "Settings NOT SAVED. %s\n", outcome.settingsError.c_str());
    std::fprintf(out, "Game time: %.2f s in %llu frames\n", static_cast<double>(outcome.frames) * FRAME_SECONDS,
                 static_cast<unsigned long long>(outcome.frames));
}

int HeadlessRace::Run(World& world) {
    // Nothing is drawn: shadows, backdrops and paint need not follow the race.
    world.SetUnseen(true);
    Outcome outcome = Play(world);
    world.Quit();
    // The settings hold part of the progress too (the award on its way to the map).
    if (const FileResult settings = SettingsStore::Save(); !settings) outcome.settingsError = settings.error;
    Print(outcome, stdout);
    // A failed save outranks the race's own result: even a finished race returns NOT_SAVED_STATUS.
    // Otherwise 0 means the race ended and 1 that time ran out.
    if (!outcome.saveError.empty() || !outcome.settingsError.empty()) return NOT_SAVED_STATUS;
    return outcome.isRaceOver ? 0 : 1;
}

// Returns the first difference in words, or an empty string when every recorded finisher matches.
// It goes down the recorded list, so an empty one always matches.
std::string HeadlessRace::CompareResults(const std::vector<ReplayResult>& recorded, const std::vector<ReplayResult>& played) {
    for (size_t i = 0; i < recorded.size(); ++i) {
        const ReplayResult& expected = recorded[i];
        if (i >= played.size()) return fmt::format("{} did not finish (recorded in place {})", expected.name, expected.place);
        const ReplayResult& got = played[i];
        if (got.name != expected.name) return fmt::format("{} came in {}, where {} was recorded", got.name, i + 1, expected.name);
        // Times must be equal to the last bit, with no tolerance. The message shows six decimals,
        // so two times that differ by less can look the same in it.
        if (got.place != expected.place || got.time != expected.time) {
            return fmt::format("{} came in at {:.6f} s in place {}, recorded at {:.6f} s in place {}", got.name, got.time,
                               got.place, expected.time, expected.place);
        }
    }
    return {};
}

int HeadlessRace::RunReplay(World& world, const Replay& replay, const std::string& file) {
    world.SetUnseen(true);
    // Set before Play, because the race scene takes its race from the session. The session gets
    // its own copy, so the caller's replay is left alone.
    RaceSession::Instance().SetPlayback(std::make_shared<Replay>(replay));
    // 0: the longest frame that still runs every step.
    const Outcome outcome = Play(world, {}, 0);
    world.Quit();
    PrintTable(outcome, stdout);
    if (!outcome.isRaceOver) std::printf("The race did not end within %.0f s of game time.\n", static_cast<double>(MAX_RACE_SECONDS));
    const std::string difference = CompareResults(replay.results, outcome.finishers);
    if (!difference.empty()) {
        std::printf("%s: the race did NOT come out as recorded: %s\n", file.c_str(), difference.c_str());
        return 1;
    }
    std::printf("%s: every finisher came in at the recorded time and place.\n", file.c_str());
    return 0;
}
