#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/DataFolder.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "engine/platform/WindowLoop.hpp"
#include "support/ScopedEnv.hpp"
#include "support/TempFolder.hpp"

namespace {

// On its third frame writes a setting the way a screen does (memory only), then leaves the game.
class LeaveAfterWriting : public Component {
public:
    explicit LeaveAfterWriting(std::function<void()> leaveGame) : leave(std::move(leaveGame)) {}
    void Update() override {
        if (++frames != 3) return;
        SettingsStore::SetInt("CoinsFromRace", 42);
        leave();
    }
    std::function<void()> leave;
    int frames = 0;
};

void PushWindowClose() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

}  // namespace

// The window loop on SDL's offscreen driver: every way out of the game keeps the settings written
// in the run, and a signal ends it like the close button rather than killing the process.
TEST(WindowLoopExitTest, EveryWayOutSavesTheSettingsWrittenDuringTheRun) {
    struct Case {
        const char* name;
        std::function<void()> leave;
        uint64_t maxFrames;
    };
    const Case cases[] = {
        {"the close button", PushWindowClose, 0},
        {"SIGTERM", [] { std::raise(SIGTERM); }, 0},
        {"SIGINT (Ctrl+C)", [] { std::raise(SIGINT); }, 0},
        {"a request from the game", [] { Application::RequestQuit(); }, 0},
        {"the frame limit", [] {}, 4},
    };
    const ScopedEnv videoDriver{"SDL_VIDEODRIVER", std::string("offscreen")};
    for (const Case& way : cases) {
        TempFolder temp;
        DataFolder::SetOverride(temp.Path());
        SettingsStore::ResetForTests();
        Application::ClearQuitRequest();
        int status = -1;
        uint64_t framesRun = 0;
        {
            World world;
            auto& leaver = world.CreateObject("leaver").AddComponent<LeaveAfterWriting>(way.leave);
            WindowLoopOptions options;
            options.window.width = 160;
            options.window.height = 90;
            options.maxFrames = way.maxFrames ? way.maxFrames : 600;
            status = WindowLoop(options).Run(world);
            framesRun = static_cast<uint64_t>(leaver.frames);
        }
        EXPECT_EQ(status, 0) << way.name;
        EXPECT_LT(framesRun, 10u) << way.name << ": the loop should end within a frame or two of being asked";
        // Forget memory: what is read now comes from the file.
        SettingsStore::ResetForTests();
        EXPECT_EQ(SettingsStore::GetInt("CoinsFromRace", -1), 42) << way.name;
    }
    Application::ClearQuitRequest();
    DataFolder::ClearOverride();
    SettingsStore::ResetForTests();
}
