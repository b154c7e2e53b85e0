#include "scenes/HeadlessRace.hpp"

#include <fmt/format.h>

#include "career/LevelController.hpp"
#include "career/SaveSystem.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "race/GameController.hpp"
#include "race/UIController.hpp"
#include "race/WinnerList.hpp"
#include "scenes/GameScene.hpp"
#include "screens/CoinCounter.hpp"

HeadlessRace::Outcome HeadlessRace::Play(World& world) {
    Outcome outcome;
    GameScene::SetAutoplay(true);
    const int balanceBefore = SaveSystem::GetState().PLAYER_COINS;
    world.LoadSceneAsync(GameScene::NAME);
    while (world.IsLoadingScene()) world.Step(0);

    // The frames are run here rather than by the headless loop, whose end would quit the world
    // before the results are closed and read.
    const auto maxFrames = static_cast<uint64_t>(MAX_RACE_SECONDS / FRAME_SECONDS);
    double playerDoneAt = -1;
    auto isOver = [&] {
        const auto* controller = world.FindObjectOfType<GameController>();
        const auto* ui = world.FindObjectOfType<UIController>();
        if (!controller || !ui) return false;
        if (playerDoneAt < 0 && (ui->IsPlayerDone() || ui->HasCrashed())) playerDoneAt = world.time.time;
        if (playerDoneAt < 0) return false;
        const bool isEveryoneIn = controller->Winners().size() == controller->Bikes().size();
        return isEveryoneIn || world.time.time - playerDoneAt > MAX_WAIT_FOR_OTHERS_SECONDS;
    };
    while (outcome.frames < maxFrames) {
        world.Step(FRAME_SECONDS);
        ++outcome.frames;
        if (isOver()) {
            outcome.isRaceOver = true;
            break;
        }
    }

    auto* ui = world.FindObjectOfType<UIController>();
    outcome.hasPlayerCrashed = ui && ui->HasCrashed();
    if (WinnerList* list = world.FindObjectOfType<WinnerList>(true)) {
        if (ui && ui->IsPlayerDone()) list->Close();
        for (const WinnerList::Row& row : list->Rows()) {
            outcome.table.push_back(fmt::format("{:>2}  {:<24} {}{}", row.place, row.name, row.time, row.isPlayer ? "  (you)" : ""));
        }
    }
    outcome.balance = SaveSystem::GetState().PLAYER_COINS;
    outcome.coinsBanked = outcome.balance - balanceBefore;
    outcome.saveError = SaveSystem::LastWriteError();
    return outcome;
}

void HeadlessRace::Print(const Outcome& outcome, std::FILE* out) {
    LevelController* levels = LevelController::Instance();
    const int track = levels ? levels->GetCurrentLevel().index : 0;
    std::fprintf(out, "Track %d results\n", track);
    for (const std::string& line : outcome.table) std::fprintf(out, "%s\n", line.c_str());
    if (outcome.hasPlayerCrashed) std::fprintf(out, "The player crashed; the coins picked up were banked without the bonus.\n");
    if (!outcome.isRaceOver) std::fprintf(out, "The race did not end within %.0f s of game time.\n", static_cast<double>(MAX_RACE_SECONDS));
    if (outcome.saveError.empty()) {
        std::fprintf(out, "Coins banked: %d (balance %d)\n", outcome.coinsBanked, outcome.balance);
    } else {
        std::fprintf(out, "Coins won: %d, NOT SAVED. %s\n", outcome.coinsBanked, outcome.saveError.c_str());
    }
    if (!outcome.settingsError.empty()) std::fprintf(out, "Settings NOT SAVED. %s\n", outcome.settingsError.c_str());
}

int HeadlessRace::Run(World& world) {
    Outcome outcome = Play(world);
    world.Quit();
    // The settings hold part of the progress too (the award on its way to the map).
    if (const FileResult settings = SettingsStore::Save(); !settings) outcome.settingsError = settings.error;
    Print(outcome, stdout);
    if (!outcome.saveError.empty() || !outcome.settingsError.empty()) return NOT_SAVED_STATUS;
    return outcome.isRaceOver ? 0 : 1;
}
