// The race as the player sees it: the whole "Game" scene with five bikes, stepped and drawn in a
// 1280x720 window on the GL driver, one frame per iteration, waiting for the driver each frame.
// Counters: "cpu" is the CPU time of the whole process per frame (the driver's rasterising
// threads included) and "draw" the wall time of recording, rasterising and presenting; "cleared",
// "opaque" and "blended" are the screens' worth of pixels a frame clears, draws unblended and
// draws blended (their sum is how many times each pixel is written). `--whole` sends every draw
// whole, as before anything hidden under opaque draws was left out, to compare.
// Runs on the window system when there is a display, else on SDL's offscreen driver.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioDevice.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/DataFolder.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/WorldRenderer.hpp"
#include "engine/ui/CanvasRenderer.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/GameServices.hpp"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <algorithm>

namespace {

bool isDrawnWhole = false;

double ProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

void DrawFrame(Window& window) {
    Graphics& graphics = window.GetGraphics();
    graphics.BeginFrame();
    const Camera* camera = Camera::Main();
    graphics.Clear(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
    WorldRenderer::DrawCameras(graphics);
    CanvasRenderer::DrawAll(graphics);
    graphics.ForceRedraw();
    window.Present();
    graphics.Finish();
}

void BM_RaceFrameInWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    DataFolder::SetOverride(std::filesystem::temp_directory_path() / "flipwheel-bench-race-draw");
    // The sound's mixing is not what is measured.
    AudioDevice::OpenSilent();
    std::string error;
    std::unique_ptr<Window> window = Window::Open(WindowSettings{}, error);
    if (!window) {
        state.SkipWithError(("no window could be opened: " + error).c_str());
        return;
    }
    window->GetGraphics().SetUnseenFillSkipped(!isDrawnWhole);
    Random::InitState(3);
    World world;
    GameServices::Start(world);
    GameScene::Register();
    GameScene::SetAutoplay(true);
    world.LoadSceneAsync(GameScene::NAME);
    while (world.IsLoadingScene()) world.Step(0);
    // Through the countdown and the start, drawing, so the art in view is decoded and uploaded.
    for (int frame = 0; frame < 360; ++frame) {
        world.Step(world.time.fixedDeltaTime);
        DrawFrame(*window);
    }
    using Clock = std::chrono::steady_clock;
    double cpuMs = 0;
    double drawMs = 0;
    Graphics::Fill fill;
    for (auto _ : state) {
        const double cpuBefore = ProcessCpuMs();
        world.Step(world.time.fixedDeltaTime);
        const auto drawStart = Clock::now();
        DrawFrame(*window);
        drawMs += std::chrono::duration<double, std::milli>(Clock::now() - drawStart).count();
        cpuMs += ProcessCpuMs() - cpuBefore;
        const Graphics::Fill frame = window->GetGraphics().LastFill();
        fill.cleared += frame.cleared;
        fill.opaque += frame.opaque;
        fill.blended += frame.blended;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["cpu"] = cpuMs / frames;
    state.counters["draw"] = drawMs / frames;
    const double screen = window->GetGraphics().Size().x * window->GetGraphics().Size().y * frames;
    state.counters["cleared"] = fill.cleared / screen;
    state.counters["opaque"] = fill.opaque / screen;
    state.counters["blended"] = fill.blended / screen;
    state.SetLabel(window->GetGraphics().DriverName());
    world.Quit();
}

}  // namespace

// Fifteen seconds of racing: jumps, spins, the camera zooming out and back.
BENCHMARK(BM_RaceFrameInWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(900);

int main(int argc, char** argv) {
    // One window a process: the flag is read here rather than made a second benchmark.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--whole") {
            isDrawnWhole = true;
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            break;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
