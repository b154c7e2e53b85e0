#include <csignal>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "OptionChecks.hpp"
#include "ads/DesktopAdBridge.hpp"
#include "ads/RemoteConfig.hpp"
#include "career/SaveSystem.hpp"
#include "data/TuningTables.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/AssetLocator.hpp"
#include "engine/platform/DataAssets.hpp"
#include "engine/platform/DataFolder.hpp"
#include "engine/platform/HeadlessLoop.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "engine/platform/WindowLoop.hpp"
#include "engine/render/AssetFolders.hpp"
#include "race/RaceSession.hpp"
#include "race/Replay.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/GameScenes.hpp"
#include "scenes/GameServices.hpp"
#include "scenes/HeadlessRace.hpp"
#include "scenes/TrackViewerScene.hpp"
#include "screens/DebugMenu.hpp"
#include "base/Localization.hpp"
#include "track/EnvironmentData.hpp"

namespace {

struct Options {
    bool headless = false;
    bool autoplay = false;
    bool fullscreen = false;
    bool dev = false;
    int seed = 0;
    bool hasSeed = false;
    std::string language;
    std::string dataDir;
    std::string assetDir;
    std::string screenshotFile;
    double screenshotAtSeconds = 0;
    // 0 means not given, which is unambiguous because --frames itself refuses 0.
    uint64_t frames = 0;
};

// Exit status of a run started on a data folder that another copy of the game holds.
constexpr int FOLDER_IN_USE_STATUS = 3;
// Exit status of a run whose printed result could not be written (a full disk, a closed pipe).
constexpr int OUTPUT_LOST_STATUS = 5;

// The run's status once what it printed has reached the standard output, or OUTPUT_LOST_STATUS.
int StatusAfterPrinting(int status) {
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return status;
    std::fprintf(stderr, "flipwheel: the result could not be written to the standard output\n");
    return status == 0 ? OUTPUT_LOST_STATUS : status;
}

// The status a finished run exits with: a save or settings write that failed is not a success.
int StatusAfterSaving(int status) {
    std::string error = SaveSystem::Instance().LastWriteError();
    if (const FileResult settings = SettingsStore::Save(); !settings && error.empty()) error = settings.error;
    if (error.empty()) return status;
    std::fprintf(stderr, "Progress not saved: %s\n", error.c_str());
    return status == 0 ? HeadlessRace::NOT_SAVED_STATUS : status;
}

}  // namespace

int main(int argc, char** argv) {
    // A log or result pipe nobody reads any more must not kill the game before it saves: writes to
    // it fail instead, and a lost result shows in the exit status.
    std::signal(SIGPIPE, SIG_IGN);
    CLI::App app{"Flipwheel: a one-button motorbike racing game.", "flipwheel"};
    app.set_version_flag("--version", std::string("flipwheel ") + FLIPWHEEL_VERSION, "Print the version and exit");
    app.footer(
        "Environment: FLIPWHEEL_DATA_DIR moves the data folder, FLIPWHEEL_ASSET_DIR the asset folder;\n"
        "the options win over them.");
    // Usage mistakes go to the standard error with status 2, the usual convention for them.
    app.failure_message([](const CLI::App*, const CLI::Error& failure) {
        return std::string("flipwheel: ") + failure.what() + "\nTry 'flipwheel --help' for more information.\n";
    });
    Options options;
    auto* headless = app.add_flag("--headless", options.headless, "Run without a window");
    app.add_flag("--autoplay", options.autoplay, "Let the bot driver ride the player's bike");
    app.add_flag("--fullscreen", options.fullscreen, "Start in full screen");
    app.add_flag("--dev", options.dev, "Developer build: D shows and hides the cheat menu");
    auto* seed = app.add_option("--seed", options.seed, "Seed of the shared random generator")
                     ->check(OptionChecks::NotEmpty());
    app.add_option("--lang", options.language, "Language of the texts (en, zh-Hans, es)")
        ->check(OptionChecks::LanguageCode());
    app.add_option("--data-dir", options.dataDir, "Folder for the save file and settings")
        ->check(OptionChecks::NotEmpty());
    app.add_option("--assets", options.assetDir, "Folder of the game's assets (data, loc, art, fonts, sound)")
        ->check(OptionChecks::NotEmpty());
    auto* screenshot = app.add_option("--screenshot", options.screenshotFile, "Save a PNG of the window to FILE")
                           ->check(OptionChecks::NotEmpty())
                           ->excludes(headless);
    app.add_option("--at", options.screenshotAtSeconds, "When to take the screenshot, in seconds")
        ->check(OptionChecks::Seconds())
        ->needs(screenshot);
    app.add_option("--frames", options.frames, "Stop after this many frames")->check(OptionChecks::CountFromOne());
    int viewTrack = 0;
    std::string viewEnv = "beach";
    auto* view = app.add_option("--view-track", viewTrack, "Open track N with a camera following a bot")
                     ->check(OptionChecks::CountFromOne());
    app.add_option("--env", viewEnv, "Environment of --view-track")
        ->check(CLI::IsMember({"desert", "ice", "beach"}))
        ->needs(view);
    std::string adVideos;
    app.add_option("--ads", adVideos, "Rewarded videos from now on: available, unavailable or fail (kept as a setting)")
        ->check(CLI::IsMember({"available", "unavailable", "fail"}));
    std::string adChannel;
    app.add_option("--ad-channel", adChannel, "Ad channel name, kept as a setting (1000 is the test channel)")
        ->check(OptionChecks::NotEmpty());
    std::string replayFile;
    app.add_option("--replay", replayFile, "Play the recorded race in FILE back (with --headless: print its results)")
        ->check(OptionChecks::NotEmpty());
    std::vector<std::string> remoteValues;
    app.add_option("--remote", remoteValues, "Set a remote configuration value, KEY=VALUE (repeatable)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& failure) {
        // --help and --version end here too, with status 0.
        const int status = app.exit(failure);
        return status == 0 ? 0 : 2;
    }

    if (!options.assetDir.empty()) AssetLocator::SetOverride(options.assetDir);
    if (const std::string problem = AssetLocator::Check(); !problem.empty()) {
        std::fprintf(stderr, "flipwheel: %s\n", problem.c_str());
        return 1;
    }
    // A damaged table is a damaged install: the game stops before the save is read, so a save is
    // never mended against a stand-in.
    std::string failure = TuningTables::FirstFailure();
    for (const EnvType env : {EnvType::DESERT, EnvType::ICE, EnvType::BEACH}) {
        if (failure.empty()) failure = EnvironmentData::Problem(env);
    }
    if (!failure.empty()) {
        std::fprintf(stderr,
                     "flipwheel: %s\nThe game cannot start with this asset (asset folder %s); the save was not "
                     "touched.\n",
                     failure.c_str(), DataAssets::Root().string().c_str());
        return 1;
    }
    if (!options.dataDir.empty()) DataFolder::SetOverride(options.dataDir);
    // Read before the data folder is opened: a replay that is refused leaves everything as it was.
    std::shared_ptr<const Replay> replay;
    if (!replayFile.empty()) {
        ReplayReadResult read = LoadReplayFile(replayFile);
        if (!read.replay) {
            std::fprintf(stderr, "flipwheel: replay refused: %s\n", read.error.c_str());
            return 1;
        }
        replay = std::make_shared<const Replay>(std::move(*read.replay));
    }
    // The command line sets some of the services (the remote values): they are made first.
    GameServices::MakeRunServices();
    for (const std::string& value : remoteValues) {
        if (!RemoteConfig::Instance().SetOverride(value)) {
            std::fprintf(stderr, "--remote %s: expected KEY=VALUE with a whole number as VALUE\n", value.c_str());
            return 2;
        }
    }
    if (!adVideos.empty()) SettingsStore::SetString(DesktopAdBridge::AVAILABILITY_KEY, adVideos);
    if (!adChannel.empty()) SettingsStore::SetString(DesktopAdBridge::CHANNEL_KEY, adChannel);
    // Without a seed each run differs; with one, a headless run plays out the same every time.
    Random::InitState(seed->count() ? options.seed : static_cast<int>(std::random_device{}()));
    if (const FileResult folder = DataFolder::Ensure(); !folder) {
        Log::Error("{}", folder.error);
    }
    // Held to the end of main; taken before anything is written.
    const DataFolderLock lock = DataFolder::Lock();
    if (lock.GetStatus() == DataFolderLock::Status::TakenByAnother) {
        std::fprintf(stderr, "%s\n", lock.Error().c_str());
        return FOLDER_IN_USE_STATUS;
    }
    if (lock.GetStatus() == DataFolderLock::Status::Unavailable) Log::Warn("{}", lock.Error());
    // The settings store is read from the data folder, so after it is known.
    Localization::ApplyStartLanguage(options.language);
    DebugMenu::SetAllowed(options.dev);

    World world;
    if (options.headless) {
        // Nobody listens to a headless run: sources keep time on the silent device, and the sound
        // manager made with the services opens no sound file.
        AudioDevice::ForgoSystemOutput();
        AudioDevice::OpenSilent();
    }
    GameServices::Start(world);
    RegisterGameScenes();
    GameScene::Register();
    // With --autoplay the bot driver rides the player's bike, straight into a race.
    GameScene::SetAutoplay(options.autoplay);
    const bool isViewingTrack = view->count() > 0 && RegisterTrackViewerScene(viewTrack, viewEnv);
    if (replay && !options.headless) RaceSession::Instance().SetPlayback(replay);
    if (!options.headless) {
        WindowLoopOptions window{{}, isViewingTrack ? "TrackViewer" : (options.autoplay || replay) ? "Game" : "MainMenu", options.screenshotFile, options.screenshotAtSeconds, options.frames};
        window.window.isFullscreen = options.fullscreen;
        window.window.isPlacementRemembered = true;
        window.window.iconFile = (AssetFolders::Art() / "window_icon.png").string();
        return StatusAfterSaving(WindowLoop(window).Run(world));
    }
    if (replay) return StatusAfterPrinting(HeadlessRace::RunReplay(world, *replay, replayFile));
    if (options.autoplay) return StatusAfterPrinting(HeadlessRace::Run(world));
    HeadlessLoop loop;
    loop.maxFrames = options.frames ? options.frames : 600;
    const uint64_t frames = loop.Run(world);
    const SaveState& state = SaveSystem::Instance().GetState();
    std::printf("Flipwheel %s: no window yet, ran %llu headless frames (%.1f s of game time).\n", FLIPWHEEL_VERSION,
                static_cast<unsigned long long>(frames), world.time.time);
    std::printf("%s: %d coins, track %d reached (save file in %s)\n", state.PLAYER_NAME.c_str(), state.PLAYER_COINS,
                state.LEVELS_UNLOCKED, DataFolder::Path().string().c_str());
    return StatusAfterPrinting(StatusAfterSaving(0));
}
