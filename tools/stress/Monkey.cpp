// Random input across every scene of the real game, headless: taps, clicks on whatever can be
// pressed, keys, gamepad buttons, typed text, window resizes, focus changes and minimising, with
// the game's invariants checked as it goes. See tools/monkey.sh.

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/ExternalPage.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/ui/Button.hpp"
#include "tools/stress/StressKit.hpp"

namespace {

// Window sizes a player may drag or snap to, tiny and huge, landscape and portrait.
const Vec2 SIZES[] = {{1280, 720}, {1920, 1080}, {3840, 2160}, {800, 600}, {720, 1280}, {320, 200}, {1, 1}, {2560, 1080}};
const Key KEYS[] = {Key::Space, Key::Escape, Key::Enter, Key::D};
// What the window's text input delivers: always whole UTF-8 characters.
const char* const TYPED[] = {"a", "Z", "7", " ", "é", "ß", "漢", "字", "😀", "-", "\\"};

// Turns one seeded stream of random numbers into player input, sent through the driver or written
// into its InputState. The driver is only borrowed and must outlive the monkey.
class Monkey {
public:
    Monkey(SceneDriver& sceneDriver, int seed) : driver(sceneDriver), rng(static_cast<unsigned>(seed)) {}

    // One random deed, taking a frame or more.
    void Act() {
        // One roll picks the deed, and each threshold is the running total of the chances so far.
        // A roll of 0.14 passes 0.13 and stops at 0.15, so Space is held, a 2% chance. Changing
        // one threshold also changes the share of the branch after it.
        const double roll = Uniform();
        InputState& input = driver.Input();
        if (roll < 0.06) {
            ClickSomething();
        } else if (roll < 0.10) {
            // Read afresh for each tap, because an earlier resize may have changed the screen.
            const Vec2 screen = Graphics::ScreenSize();
            driver.Tap({static_cast<float>(Uniform()) * screen.x, static_cast<float>(Uniform()) * screen.y});
            ++counts["taps"];
        } else if (roll < 0.13) {
            driver.PressKey(KEYS[Below(std::size(KEYS))]);
            ++counts["keys"];
        } else if (roll < 0.15) {
            // The game's one button held a while, as in a jump.
            input.PressKey(Key::Space);
            // Holds for 1 to 120 frames; the 1 + keeps the press from being released before a
            // frame has seen it.
            driver.StepFrames(1 + static_cast<int>(Below(120)));
            input.ReleaseKey(Key::Space);
            ++counts["holds"];
        } else if (roll < 0.17) {
            // The conditional below yields the field itself, so exactly one of the two pressed
            // flags is set.
            const bool isA = Below(2) == 0;
            (isA ? input.wasGamepadAPressed : input.wasGamepadBPressed) = true;
            // Only A has a held state here. It lasts for the single frame stepped below and is
            // then cleared, so no hold leaks into the next deed.
            input.isGamepadAHeld = isA;
            driver.StepFrames(1);
            input.isGamepadAHeld = false;
            ++counts["gamepad"];
        } else if (roll < 0.175) {
            input.typedText += TYPED[Below(std::size(TYPED))];
            driver.StepFrames(1);
            ++counts["typed"];
        } else if (roll < 0.177) {
            // The new size stays until another resize, so later taps and clicks also happen in a
            // window as small as 1 by 1.
            Graphics::SetHeadlessScreenSize(SIZES[Below(std::size(SIZES))]);
            driver.StepFrames(1);
            ++counts["resizes"];
        } else if (roll < 0.179) {
            // Focus lost, or minimised (the window reports both alike), then back.
            input.isWindowFocused = false;
            // Away for 1 to 180 frames, then one focused frame, so the game sees the return before
            // the next deed.
            driver.StepFrames(1 + static_cast<int>(Below(180)));
            input.isWindowFocused = true;
            driver.StepFrames(1);
            ++counts["focus changes"];
        } else {
            // The remaining 82.1% of rolls just let a frame pass, which gives the game time to
            // play on between inputs.
            driver.StepFrames(1);
        }
    }

    // Deeds done, by name, for the summary; plain frames are not counted.
    std::map<std::string, long> counts;

private:
    double Uniform() { return std::uniform_real_distribution<double>(0, 1)(rng); }
    // An index from 0 to n - 1. n must not be 0, as n - 1 would wrap round to the largest size_t.
    size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); }

    // Picks evenly among the buttons that can be pressed at this moment. With none, it steps one
    // frame so that game time still moves on, and counts no click.
    void ClickSomething() {
        const std::vector<Button*> buttons = driver.PressableButtons();
        if (buttons.empty()) return driver.StepFrames(1);
        driver.Click(buttons[Below(buttons.size())]->Object());
        ++counts["clicks"];
    }

    SceneDriver& driver;
    // The one source of chance for every deed, so an added or removed draw shifts all the deeds
    // after it for the same seed.
    std::mt19937 rng;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Random input across every scene of the game, headless, checking the game's invariants."};
    double gameSeconds = 600;
    int seed = 1;
    std::string dataDir = "/tmp/flipwheel-monkey";
    app.add_option("--seconds", gameSeconds, "Game time to run, in seconds")->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "Seed of the monkey and of the game");
    app.add_option("--data-dir", dataDir, "Data folder of the run (emptied first unless --keep-data)");
    bool keepData = false;
    app.add_flag("--keep-data", keepData, "Play on with the data folder as it is (the kill test)");
    // Returns from main on --help or a bad option, before the data folder is touched.
    CLI11_PARSE(app, argc, argv);

    const auto started = std::chrono::steady_clock::now();
    // The privacy, about and rating pages would open a browser.
    long pagesOpened = 0;
    // Pages are only counted, and the caller is told that opening worked.
    ExternalPage::SetOpener([&](std::string_view) {
        ++pagesOpened;
        return true;
    });
    // Deletes everything under --data-dir, so it has to come before the driver starts using the
    // folder.
    if (!keepData) std::filesystem::remove_all(dataDir);
    Invariants invariants;
    std::map<std::string, double> secondsIn;
    {
        SceneDriver driver(dataDir, seed);
        driver.Load("MainMenu");
        Monkey monkey(driver, seed);
        // The loop tests this only between deeds, so a long last deed can run a little past it.
        const auto totalFrames = static_cast<uint64_t>(gameSeconds / SceneDriver::FRAME);
        constexpr uint64_t CHECK_FRAMES = 600;
        uint64_t nextCheck = CHECK_FRAMES;
        bool isWarm = false;
        while (driver.Frames() < totalFrames) {
            const uint64_t before = driver.Frames();
            monkey.Act();
            // A deed may take many frames; all of them go to the scene in which it ends, even if
            // it changed scene on the way.
            secondsIn[driver.SceneName()] += static_cast<double>(driver.Frames() - before) * SceneDriver::FRAME;
            if (driver.Frames() < nextCheck) continue;
            // Steps along a fixed grid, not from the current frame, so late checks do not drift: a
            // deed ending at frame 710 is checked there, and the next check is still due at 1200.
            nextCheck += CHECK_FRAMES;
            const double at = static_cast<double>(driver.Frames()) * SceneDriver::FRAME;
            const std::string where = fmt::format("{:.0f} s, in {}", at, driver.SceneName());
            invariants.Check(driver, where);
            // Happens once, at the first check at or after 120 s of game time; a run with
            // --seconds 60 ends without it.
            if (!isWarm && at >= 120) {
                invariants.SetWarmedUp(driver);
                isWarm = true;
            }
            if (static_cast<uint64_t>(at) % 300 == 0) invariants.CheckMemory(where);
        }
        // The checks in the loop fall only on the grid, so the state at the end gets a memory
        // check of its own.
        invariants.CheckMemory("the end");
        Graphics::SetHeadlessScreenSize({1280, 720});
        std::string deeds;
        for (const auto& [name, count] : monkey.counts) deeds += fmt::format("{} {}, ", count, name);
        std::string scenes;
        for (const auto& [name, seconds] : secondsIn) scenes += fmt::format("{} {:.0f} s, ", name, seconds);
        const double realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const std::string summary = fmt::format(
            "{:.2f} h of game time in {:.0f} s: {}{} pages opened; time per scene: {}resident memory {:.1f} MiB after "
            "warming up, {:.1f} MiB at the end{}; at most {} pooled objects alive at a check",
            static_cast<double>(driver.Frames()) * SceneDriver::FRAME / 3600, realSeconds, deeds, pagesOpened, scenes,
            invariants.WarmResidentMiB(), invariants.ResidentMiB(),
            IsMemoryMeasurable() ? "" : " (not judged under the sanitizers)", invariants.MostPooled());
        // The opener refers to pagesOpened, a local of main, so it is taken out before that
        // variable is gone.
        ExternalPage::SetOpener({});
        return Report(invariants, summary);
    }
}
