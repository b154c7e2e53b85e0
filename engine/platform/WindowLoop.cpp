#include "engine/platform/WindowLoop.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputState.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/FrameRate.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/WorldRenderer.hpp"
#include "engine/ui/CanvasRenderer.hpp"
#include "engine/ui/EventSystem.hpp"

#include <chrono>
#include <cstdio>
#include <thread>

int WindowLoop::Run(World& world) {
    // Before the window opens, so the windowing library keeps these handlers instead of its own.
    const Application::QuitOnSignals signals;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(options.window, error);
    if (!window) {
        std::fprintf(stderr, "Flipwheel could not open a window: %s\n", error.c_str());
        return 1;
    }
    Graphics& graphics = window->GetGraphics();
    InputState collected;
    EventSystem events;
    bool isScreenshotDue = !options.screenshotPath.empty();
    int status = 0;

    const ListenerId inputListener = world.onBeginFrame.Add([&] {
        Input::Publish(collected);
        events.Process(collected);
    });
    const ListenerId drawListener = world.onDraw.Add([&] {
        graphics.BeginFrame();
        graphics.Clear({0, 0, 0, 1});
        WorldRenderer::DrawCameras(graphics);
        CanvasRenderer::DrawAll(graphics);
        if (isScreenshotDue && world.time.unscaledTime >= options.screenshotAtSeconds) {
            isScreenshotDue = false;
            const PixelImage shot = graphics.ReadPixels();
            if (shot.SavePng(options.screenshotPath)) {
                Log::Info("Saved a screenshot of {}x{} to {}.", shot.width, shot.height, options.screenshotPath);
            } else {
                status = 2;
            }
            Application::RequestQuit();
        }
    });

    if (!options.firstScene.empty()) {
        // The load completes at the end of the first frame; stepping it here shows the scene on the
        // first frame presented.
        world.LoadSceneAsync(options.firstScene);
        while (world.IsLoadingScene()) world.Step(0);
    }
    // The window takes the first scene's background colour at once, before its art is decoded and
    // the driver has prepared its drawing (on a software GL driver with a cold shader cache that
    // takes a few tenths of a second).
    graphics.BeginFrame();
    const Camera* camera = Camera::Main();
    graphics.Clear(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
    window->Present();

    using Clock = std::chrono::steady_clock;
    auto lastFrame = Clock::now();
    auto deadline = lastFrame;
    uint64_t frames = 0;
    uint64_t presented = 0;
    while (!Application::IsQuitRequested() && (options.maxFrames == 0 || frames < options.maxFrames)) {
        if (!window->PumpEvents(collected)) break;
        const auto now = Clock::now();
        const float delta = frames == 0 ? 0.f : std::chrono::duration<float>(now - lastFrame).count();
        lastFrame = now;
        world.Step(delta);
        collected.BeginNextFrame();
        if (window->Present()) ++presented;
        if (++frames == 1) window->EnableGamepads();

        // Where vsync already waited this sleeps next to nothing; where it does not, it keeps the
        // loop from spinning. A frame that ran late starts a new schedule instead of hurrying.
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FrameRate::FrameSeconds()));
        const auto after = Clock::now();
        if (after < deadline) {
            std::this_thread::sleep_until(deadline);
            deadline += period;
        } else {
            deadline = after + period;
        }
    }
    Log::Info("{} frames run, {} of them drawn (the others showed no change).", frames, presented);
    world.onBeginFrame.Remove(inputListener);
    world.onDraw.Remove(drawListener);
    world.Quit();
    window->RememberPlacement();
    // Every way out passes here: the close button, a signal, the frame limit, the screenshot.
    // Components may still have written settings while told to quit.
    static_cast<void>(SettingsStore::Save());
    Input::Reset();
    return status;
}
