/*
 * Steps the world by a fixed time until a quit request, the frame limit or isFinished ends the
 * run. Settings are saved after World::Quit, so changes made while quitting are written too.
 */
#include "engine/platform/HeadlessLoop.hpp"

#include "engine/core/World.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/SettingsStore.hpp"

uint64_t HeadlessLoop::Run(World& world) const {
    const Application::QuitOnSignals signals;
    uint64_t frames = 0;
    while (!Application::IsQuitRequested() && (maxFrames == 0 || frames < maxFrames)) {
        world.Step(frameSeconds);
        ++frames;
        if (isFinished && isFinished()) break;
    }
    world.Quit();
    static_cast<void>(SettingsStore::Save());
    return frames;
}
