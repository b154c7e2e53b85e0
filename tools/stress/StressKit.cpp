/*
 * Steps the game's world without a window and judges its state between frames. SceneDriver resets
 * the game's shared singletons, builds a world and hooks its own input state into the start of
 * each frame, so a key press or tap is an edit of that state followed by a frame. Invariants reads
 * the same singletons and world, and collects faults as text instead of stopping the run. Its
 * limits on growth apply only after SetWarmedUp has taken a baseline. Because the singletons are
 * shared by the whole process, one driver must be gone before the next is built.
 */
#include "scenes/GameServices.hpp"
#include "tools/stress/StressKit.hpp"

#include <cstdio>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "career/LevelController.hpp"
#include "career/SaveState.hpp"
#include "career/SaveSystem.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/AtomicFile.hpp"
#include "engine/platform/DataFolder.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "base/SimplePool.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/GameScenes.hpp"

#include <unistd.h>

SceneDriver::SceneDriver(const std::filesystem::path& dataFolder, int seed) {
    // The folder is set before the singletons are reset, so that what they load afterwards comes
    // from this run's folder and nothing is carried over from an earlier driver.
    DataFolder::SetOverride(dataFolder);
    AudioDevice::OpenSilent();
    SaveSystem::ResetForTests();
    LevelController::ResetForTests();
    SettingsStore::ResetForTests();
    ::Input::Reset();
    // Seeded before the world and its scenes exist, so that random draws made while building them
    // repeat as well.
    Random::InitState(seed);
    world = std::make_unique<World>();
    GameServices::Start(*world);
    GameScene::SetAutoplay(false);
    RegisterGameScenes();
    GameScene::Register();
    // Publishing comes first, so pointer events and game code see the same input within a frame.
    // The callback holds `this`, which is why the driver must stay where it was built.
    world->onBeginFrame.Add([this] {
        ::Input::Publish(input);
        events.Process(input);
    });
}

SceneDriver::~SceneDriver() {
    world->Quit();
    // Destroyed by hand while `input` and `events` still exist; left to member order, the world
    // would go after them, although its callback uses both.
    world.reset();
    ::Input::Reset();
    GameScene::SetAutoplay(false);
}

std::string SceneDriver::SceneName() const { return world->ActiveScene().Name(); }

void SceneDriver::Load(std::string_view sceneName) {
    // The wait for loading steps by zero seconds, so it uses no game time and is not counted in
    // `frames`; one real frame then runs in the new scene.
    world->LoadSceneAsync(sceneName);
    while (world->IsLoadingScene()) world->Step(0);
    StepFrames(1);
}

void SceneDriver::StepFrames(int count) {
    for (int i = 0; i < count; ++i) {
        world->Step(FRAME);
        // Moving the input on after the step is what limits a press to one frame: the flags set by
        // PressKey or Tap are seen by the step before it and not by the next.
        input.BeginNextFrame();
        ++frames;
    }
}

void SceneDriver::PressKey(Key key) {
    input.PressKey(key);
    StepFrames(1);
    // The release is set after the frame has run, so the game sees it in the next step.
    input.ReleaseKey(key);
}

void SceneDriver::Tap(Vec2 point) {
    input.mousePosition = point;
    input.wasMousePressed = input.isMouseHeld = true;
    StepFrames(1);
    input.mousePosition = point;
    input.isMouseHeld = false;
    input.wasMouseReleased = true;
    StepFrames(1);
}

// Sends a real tap to the element's centre, so something lying over it may receive the tap
// instead. True means that the tap was made, not that the element reacted.
bool SceneDriver::Click(const GameObject& element) {
    Canvas* canvas = element.GetComponentInParent<Canvas>();
    const auto* rect = element.GetComponent<RectTransform>();
    if (!canvas || !rect) return false;
    // Laid out first, so that the centre is taken from current positions.
    canvas->Layout();
    Tap(canvas->CanvasToScreen(rect->WorldRect().Center()));
    return true;
}

std::vector<Button*> SceneDriver::PressableButtons() const {
    std::vector<Button*> pressable;
    for (Button* button : world->FindObjectsOfType<Button>()) {
        if (button->IsActiveAndEnabled() && button->IsInteractable()) pressable.push_back(button);
    }
    return pressable;
}

namespace {

// Pooled instances alive in the world, parked or in use.
size_t PooledAlive(const World& world) { return world.FindObjectsOfType<SimplePool::PoolMember>(true).size(); }

// The first two fields of statm are the total and resident sizes in pages; 25600 resident pages of
// 4096 bytes make 100 MiB. If the file cannot be read the result is 0.
double ReadResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A run may grow this much beyond its warmed-up memory: caches filled on first sight of a track
// or a bike, allocator slack. A leak of a few kilobytes a race passes this within the long run.
constexpr double MEMORY_SLACK_MIB = 48;

}  // namespace

// GCC announces the address sanitizer with a macro, Clang through __has_feature. The second test
// is nested because a compiler without __has_feature could not parse it in one condition.
bool IsMemoryMeasurable() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

void Invariants::Fault(const std::string& where, const std::string& what) {
    faults.push_back(fmt::format("{}: {}", where, what));
}

// Balance, save and pools are judged separately, so a fault in one does not hide another; within
// the save only the first failure is reported.
void Invariants::Check(const SceneDriver& driver, const std::string& where) {
    ++checks;
    const SaveState& state = SaveSystem::Instance().GetState();
    if (state.PLAYER_COINS < 0) Fault(where, fmt::format("the balance is negative ({})", state.PLAYER_COINS));

    // A run that cannot write (its folder made unusable on purpose) has nothing on disk to judge; nor
    // has a race whose outcome is held back to be written once as the race is left.
    if (SaveSystem::Instance().CanWriteToDisk() && SaveSystem::Instance().LastWriteError().empty() && !SaveSystem::Instance().AreWritesHeld()) {
        const std::filesystem::path file = DataFolder::Path() / SaveSystem::FOLDER_NAME /
                                           fmt::format("{}{}", SaveSystem::FILE_NAME, SaveSystem::FILE_EXTENSION);
        const FileReadResult read = ReadWholeFile(file);
        if (!read.ok) {
            Fault(where, fmt::format("the save cannot be read: {}", read.error));
        } else if (const auto json = nlohmann::json::parse(read.text, nullptr, false); !json.is_object()) {
            // Parsing runs with exceptions off and yields a discarded value for malformed text,
            // which is no object either and so ends up here.
            Fault(where, "the save is not a JSON object");
        } else {
            std::string error;
            std::vector<std::string> problems;
            std::optional<SaveState> reloaded = SaveState::FromJson(read.text, error, problems);
            // The garage keeps the bike being looked at (owned, or locked for a try) in memory until
            // the select button or the next save writes it.
            if (reloaded) {
                // Copying both fields from memory takes them out of the comparison below.
                reloaded->SELECTED_BIKE = state.SELECTED_BIKE;
                reloaded->VIDEO_TRY_BIKE = state.VIDEO_TRY_BIKE;
            }
            if (!reloaded) {
                Fault(where, fmt::format("the save does not load: {}", error));
            } else if (!problems.empty()) {
                Fault(where, fmt::format("the save loads with a problem: {}", problems.front()));
            } else if (*reloaded != state) {
                Fault(where, fmt::format("the save reloads to another state than the game's:\n  disk   {}\n  memory {}",
                                         reloaded->ToJson(), state.ToJson()));
            }
        }
    }

    const size_t pooled = PooledAlive(driver.GetWorld());
    // The peak is tracked before warming up too, since SetWarmedUp builds its baseline on it.
    mostPooled = std::max(mostPooled, pooled);
    // A scene's pools are bounded by what it shows at once; twice the warmed-up peak is a pile-up.
    if (isWarm && pooled > 2 * warmPooled + 16) {
        // With a warmed-up peak of 30, up to 76 objects pass and 77 are a fault; the extra 16
        // leaves room when the peak is close to zero.
        Fault(where, fmt::format("{} pooled objects alive, {} after warming up", pooled, warmPooled));
    }
}

void Invariants::SetWarmedUp(const SceneDriver& driver) {
    isWarm = true;
    warmResidentMiB = ReadResidentMiB();
    // Uses the highest count so far rather than the current one alone, as the scene may be showing
    // few pooled objects at this moment.
    warmPooled = std::max(mostPooled, PooledAlive(driver.GetWorld()));
}

double Invariants::ResidentMiB() const { return ReadResidentMiB(); }

void Invariants::CheckMemory(const std::string& where) {
    if (!isWarm || !IsMemoryMeasurable()) return;
    const double now = ReadResidentMiB();
    // A run warmed up at 200 MiB fails above 248 MiB; a leak of 4 KiB a race would need 12288
    // races to get there.
    if (now > warmResidentMiB + MEMORY_SLACK_MIB) {
        Fault(where, fmt::format("resident memory grew from {:.1f} MiB to {:.1f} MiB", warmResidentMiB, now));
    }
}

int Report(const Invariants& invariants, const std::string& summary) {
    constexpr size_t MAX_SHOWN = 40;
    const auto& faults = invariants.Faults();
    // Only the lines are capped, not the count or the status: 45 faults print 40 lines and "...
    // and 5 more faults".
    for (size_t i = 0; i < faults.size() && i < MAX_SHOWN; ++i) std::printf("FAULT %s\n", faults[i].c_str());
    if (faults.size() > MAX_SHOWN) std::printf("... and %zu more faults\n", faults.size() - MAX_SHOWN);
    std::printf("%s\n", summary.c_str());
    std::printf("%zu checks, %zu faults\n", invariants.Checks(), faults.size());
    return faults.empty() ? 0 : 1;
}
