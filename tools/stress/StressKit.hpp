#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputState.hpp"
#include "engine/ui/EventSystem.hpp"

class Button;
class GameObject;
class World;

// The game's own scenes run headless, as main() builds them and the window loop drives them
// (input published and pointer events processed at the start of every frame), for the soak and
// monkey programs. Each run has its own data folder and seed.
class SceneDriver {
public:
    static constexpr float FRAME = 1.f / 60.f;

    SceneDriver(const std::filesystem::path& dataFolder, int seed);
    ~SceneDriver();
    SceneDriver(const SceneDriver&) = delete;
    SceneDriver& operator=(const SceneDriver&) = delete;

    [[nodiscard]] World& GetWorld() const { return *world; }
    [[nodiscard]] InputState& Input() { return input; }
    [[nodiscard]] std::string SceneName() const;
    // Frames of game time run so far.
    [[nodiscard]] uint64_t Frames() const { return frames; }

    void Load(std::string_view sceneName);
    void StepFrames(int count);
    // Runs frames until `isDone` holds or `maxSeconds` pass; says whether it held.
    template <class Done>
    bool StepUntil(Done isDone, float maxSeconds) {
        for (float run = 0; run < maxSeconds; run += FRAME) {
            if (isDone()) return true;
            StepFrames(1);
        }
        return isDone();
    }
    // A key held for one frame, as the window reports it.
    void PressKey(Key key);
    // A pointer press and release at a window point, one frame each.
    void Tap(Vec2 point);
    // A tap over the middle of an interface element; false when it is on no canvas.
    bool Click(const GameObject& element);
    // The buttons of the active scene a player could press now (on screen and interactable).
    [[nodiscard]] std::vector<Button*> PressableButtons() const;

private:
    std::unique_ptr<World> world;
    InputState input;
    EventSystem events;
    uint64_t frames = 0;
};

// What must hold at every check of a run, whatever the player did: the balance is never negative,
// the save on disk is a JSON object that reloads to the state in memory, pooled objects do not pile
// up, memory stays flat. A fault is a line saying what broke and where.
class Invariants {
public:
    // `where` names the moment in the fault lines.
    void Check(const SceneDriver& driver, const std::string& where);
    // Memory and pooled objects are judged against the first check after warming up.
    void SetWarmedUp(const SceneDriver& driver);
    void CheckMemory(const std::string& where);

    [[nodiscard]] const std::vector<std::string>& Faults() const { return faults; }
    [[nodiscard]] size_t Checks() const { return checks; }
    // Resident memory now, at warm-up, and the most pooled objects seen alive in the world.
    [[nodiscard]] double ResidentMiB() const;
    [[nodiscard]] double WarmResidentMiB() const { return warmResidentMiB; }
    [[nodiscard]] size_t MostPooled() const { return mostPooled; }

private:
    void Fault(const std::string& where, const std::string& what);
    std::vector<std::string> faults;
    size_t checks = 0;
    double warmResidentMiB = 0;
    size_t warmPooled = 0;
    size_t mostPooled = 0;
    bool isWarm = false;
};

// Sanitized builds hold freed memory in quarantine, so resident memory says nothing there.
[[nodiscard]] bool IsMemoryMeasurable();

// Prints the faults (at most a screenful) and the summary; the process exit status.
int Report(const Invariants& invariants, const std::string& summary);
