// Prints how the race plays, with numbers, over many seeds of the real "Game" scene run headless:
//
// 1. The bots at the opponent strength the career really gives at 50 CC, 150 CC and 350 CC: how many
//    of their jumps they land cleanly (within 20 degrees of the ground) and how often they crash.
// 2. The bot driver on the player's bike without upgrades against the first three tracks' fields:
//    its time against the best bot's, and how often it wins.
// 3. A scripted new player on track 1: holds the button from take-off, lets go when the bike shows
//    the let-go cue, 150 to 300 ms late as a person would, and holds again once down. How many of
//    its jumps pay a counted turn, and how many end in a crash.
//
// Usage: RaceFeelReport [seeds]   (20 by default)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "RaceTally.hpp"
#include "career/AICreator.hpp"
#include "career/LevelController.hpp"
#include "career/SaveSystem.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputState.hpp"
#include "engine/platform/DataFolder.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "career/BikeInfo.hpp"
#include "race/BikePhysics.hpp"
#include "raceflow/GameController.hpp"
#include "race/IsPlayer.hpp"
#include "race/SpinChecker.hpp"
#include "hud/UIController.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/GameScenes.hpp"
#include "scenes/GameServices.hpp"

namespace {

constexpr float FRAME = 1.f / 60.f;
constexpr float MAX_RACE_SECONDS = 240;
constexpr float REACTION_MIN_SECONDS = 0.15f;
constexpr float REACTION_MAX_SECONDS = 0.30f;

struct Career {
    const char* name;
    int upgradeLevel;
    int trackAtUpgrade;
    int track;
};

struct RaceResult {
    RaceTally tally;
    float bestBotTime = -1;
    bool playerWon = false;
};

enum class Rider { AUTOPLAY, NEW_PLAYER };

// The new player's hand: down from the start, up a reaction time after the cue shows, down again on
// the ground.
class NewPlayer {
public:
    explicit NewPlayer(unsigned seed) : draws(seed) {}

    bool IsHeld(const BikePhysics& bike, const SpinChecker& spins, float now) {
        if (bike.IsGrounded()) {
            releaseAt = -1;
            isLetGo = false;
            return true;
        }
        if (isLetGo) return false;
        if (releaseAt < 0 && spins.IsLetGoCueShown()) {
            releaseAt = now + std::uniform_real_distribution<float>(REACTION_MIN_SECONDS, REACTION_MAX_SECONDS)(draws);
        }
        if (releaseAt >= 0 && now >= releaseAt) isLetGo = true;
        return !isLetGo;
    }

private:
    std::mt19937 draws;
    float releaseAt = -1;
    bool isLetGo = false;
};

void ResetCareer(const Career& career) {
    SaveSystem::ResetForTests();
    SaveSystem::Instance().ResetState();
    LevelController::ResetForTests();
    SettingsStore::ResetForTests();
    SettingsStore::SetInt(GameController::TUTORIAL_KEY, 1);
    SaveState& state = SaveSystem::Instance().GetState();
    state.BIKE_UPGRADE_LEVEL = career.upgradeLevel;
    state.TRACK_AT_CC_UPGRADE = career.trackAtUpgrade;
    state.LEVELS_UNLOCKED = career.track;
    SaveSystem::Instance().SetState(state, true);
}

void RunRace(const Career& career, int seed, Rider rider, RaceResult& result) {
    ResetCareer(career);
    Input::Reset();
    Random::InitState(seed);
    auto world = std::make_unique<World>();
    GameServices::Start(*world);
    GameScene::SetAutoplay(rider == Rider::AUTOPLAY);
    RegisterGameScenes();
    GameScene::Register();
    InputState input;
    world->onBeginFrame.Add([&] { Input::Publish(input); });
    world->LoadSceneAsync(GameScene::NAME);
    while (world->IsLoadingScene()) world->Step(0);

    RaceTally& tally = result.tally;
    GameController* controller = nullptr;
    NewPlayer hand(static_cast<unsigned>(seed) * 7919u + 1);
    bool wasHeld = false;

    for (float t = 0; t < MAX_RACE_SECONDS; t += FRAME) {
        if (!controller) controller = world->FindObjectOfType<GameController>();
        if (controller && !tally.IsAttached()) tally.Attach(*controller);
        BikePhysics* playerBike = tally.PlayerBike();
        if (rider == Rider::NEW_PLAYER && playerBike && tally.PlayerSpins()) {
            const bool isHeld = hand.IsHeld(*playerBike, *tally.PlayerSpins(), static_cast<float>(world->time.time));
            input.wasMousePressed = isHeld && !wasHeld;
            input.wasMouseReleased = !isHeld && wasHeld;
            input.isMouseHeld = wasHeld = isHeld;
        }
        world->Step(FRAME);
        input.BeginNextFrame();
        if (!controller) continue;
        tally.AfterFrame(*controller, FRAME);
        // A crashed new player is out of the race: its jumps until then are what counts.
        if (rider == Rider::NEW_PLAYER && playerBike && (playerBike->IsCrashed() || tally.playerTime >= 0)) break;
        if (tally.playerTime >= 0 && tally.AreBotsIn()) break;
    }
    result.playerWon = tally.playerPlace == 1;
    // The best bot's time: the first finish that is not the player's.
    for (std::size_t i = 0; i < tally.finishTimes.size(); ++i) {
        if (static_cast<int>(i) + 1 != tally.playerPlace) {
            result.bestBotTime = tally.finishTimes[i];
            break;
        }
    }
    world->Quit();
}

double Percent(int part, int whole) { return whole > 0 ? 100.0 * part / whole : 0.0; }

}  // namespace

int main(int argc, char** argv) {
    const int seeds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    Log::SetConsoleLevel(Log::Level::Error);
    DataFolder::SetOverride(std::filesystem::temp_directory_path() / "flipwheel-race-feel-report");
    AudioDevice::OpenSilent();

    // The first track of a class is raced at the class's start value; a few tracks in the
    // opponents have gained some blocks.
    const Career classes[] = {
        {"50 CC, track 1", 0, 1, 1},
        {"50 CC, track 5", 0, 1, 5},
        {"150 CC, track 14", 2, 12, 14},
        {"350 CC, track 41", 6, 38, 41},
    };
    std::printf("Bots at the career's opponent strength, %d seeds each (the player's bike on autoplay)\n", seeds);
    std::printf("%-18s %-11s %7s %8s %8s %10s %12s\n", "track", "modifiers", "jumps", "clean %", "crashes",
                "racing min", "crashes/2min");
    bool isBotTargetMet = true;
    for (const Career& career : classes) {
        RaceTally::Bikes total;
        float low = 10;
        float high = 0;
        for (int seed = 1; seed <= seeds; ++seed) {
            RaceResult race;
            RunRace(career, seed, Rider::AUTOPLAY, race);
            total.Add(race.tally.bots);
            low = std::min(low, race.tally.botModifierMin);
            high = std::max(high, race.tally.botModifierMax);
        }
        const double perTwoMinutes = total.racingSeconds > 0 ? total.crashes / (static_cast<double>(total.racingSeconds) / 120.0) : 0;
        const double clean = Percent(total.clean, total.jumps);
        isBotTargetMet = isBotTargetMet && clean >= 85 && perTwoMinutes <= 1;
        std::printf("%-18s %.2f-%.2f  %7d %8.1f %8d %10.1f %12.2f\n", career.name, static_cast<double>(low),
                    static_cast<double>(high), total.jumps, clean, total.crashes,
                    static_cast<double>(total.racingSeconds) / 60, perTwoMinutes);
    }
    std::printf("target: clean >= 85 %%, crashes per two minutes <= 1: %s\n\n", isBotTargetMet ? "met" : "NOT met");

    std::printf("The bot driver on a bike without upgrades, tracks 1-3, %d seeds each\n", seeds);
    std::printf("%-6s %12s %12s %12s %6s\n", "track", "player s", "best bot s", "gap s", "wins");
    int wins = 0;
    int races = 0;
    double trackOneGap = 0;
    for (int track = 1; track <= 3; ++track) {
        double playerTime = 0;
        double botTime = 0;
        double gap = 0;
        int trackWins = 0;
        int finished = 0;
        for (int seed = 1; seed <= seeds; ++seed) {
            RaceResult race;
            RunRace({"", 0, 1, track}, seed, Rider::AUTOPLAY, race);
            ++races;
            if (race.playerWon) {
                ++wins;
                ++trackWins;
            }
            if (race.tally.playerTime < 0 || race.bestBotTime < 0) continue;
            ++finished;
            playerTime += race.tally.playerTime;
            botTime += race.bestBotTime;
            gap += std::fabs(race.tally.playerTime - race.bestBotTime);
        }
        const double n = std::max(finished, 1);
        if (track == 1) trackOneGap = gap / n;
        std::printf("%-6d %12.1f %12.1f %12.1f %3d/%d\n", track, playerTime / n, botTime / n, gap / n, trackWins, seeds);
    }
    std::printf("target: track 1 within 3 s of the best bot (mean gap %.1f s): %s; wins some but not all (%d of %d): %s\n\n",
                trackOneGap, trackOneGap <= 3 ? "met" : "NOT met", wins, races,
                wins > 0 && wins < races ? "met" : "NOT met");

    std::printf("A scripted new player on track 1, %d seeds (holds from take-off, lets go 150-300 ms after the cue)\n", seeds);
    RaceTally::Bikes newPlayer;
    for (int seed = 1; seed <= seeds; ++seed) {
        RaceResult race;
        RunRace({"", 0, 1, 1}, seed, Rider::NEW_PLAYER, race);
        newPlayer.Add(race.tally.player);
    }
    const int jumps = newPlayer.jumps;
    const double turns = Percent(newPlayer.turnJumps, jumps);
    const double crashes = Percent(newPlayer.crashJumps, jumps);
    std::printf("jumps %d, with a counted turn %.1f %%, crashed %.1f %%, clean landings %.1f %%\n", jumps, turns, crashes,
                Percent(newPlayer.clean, jumps));
    std::printf("target: counted turn >= 60 %%, crashes <= 15 %%: %s\n", turns >= 60 && crashes <= 15 ? "met" : "NOT met");
    return 0;
}
