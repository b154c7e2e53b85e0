// One 1280x720 frame of 1,000 world sprites and 200 interface elements (150 images, 50 texts),
// drawn on the GL driver and waited for with a read-back, so the time includes the driver's work.
// The sprites are race-sized (32 to 96 pixels across) over a full-window backdrop; the
// "LargeSprites" case makes them three times as large to show how the time grows with the pixels.
// Runs on the window system when there is a display, else on SDL's offscreen driver.
// Counters: "record" is the engine's own work (ms per frame), "finish" the driver's.
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/WorldRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int SPRITES = 1000;
constexpr int UI_IMAGES = 150;
constexpr int UI_TEXTS = 50;
const char* const SPRITE_ART[] = {"ui/splash_bike", "ui/loading_icon", "ui/policy_button", "ui/back_button",
                                  "ui/start_button"};

// A fixed pseudo-random sequence, so every run draws the same scene.
float Next(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

struct BenchScene {
    std::unique_ptr<Window> window;
    std::unique_ptr<World> world;
    std::vector<SpriteRenderer*> sprites;
    double recordMs = 0;
    double finishMs = 0;

    BenchScene(bool interleavesTextures, float sizeFactor) {
        if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window = Window::Open(WindowSettings{}, error);
        if (!window) return;
        world = std::make_unique<World>();
        auto& camera = world->CreateObject("camera").AddComponent<Camera>();
        camera.orthographicSize = 360;
        GameObject& backdrop = world->CreateObject("backdrop");
        backdrop.GetTransform().localPosition = {0, 0, 100};
        backdrop.AddComponent<SpriteRenderer>(Sprite::Load("ui/background")).sortingOrder = -1;

        uint32_t seed = 7;
        for (int i = 0; i < SPRITES - 1; ++i) {
            const int art = interleavesTextures ? i % 5 : i * 5 / SPRITES;
            GameObject& object = world->CreateObject("sprite");
            object.GetTransform().localPosition = {Next(seed) * 1280 - 640, Next(seed) * 720 - 360, Next(seed) * 10};
            object.GetTransform().localRotationDegrees = Next(seed) * 360;
            auto& sprite = object.AddComponent<SpriteRenderer>(Sprite::Load(SPRITE_ART[art]));
            const float widthPixels = (32 + Next(seed) * 64) * sizeFactor;
            const float scale = widthPixels / sprite.sprite.Size().x;
            object.GetTransform().localScale = {scale, scale, 1};
            // A tenth flash, as hit bikes and pickups do.
            if (i % 10 == 0) sprite.color = {1, 1, 1, 0.5f};
            sprites.push_back(&sprite);
        }
        GameObject& canvasObject = world->CreateObject("canvas");
        canvasObject.AddComponent<RectTransform>();
        canvasObject.AddComponent<Canvas>().referenceResolution = {1280, 720};
        for (int i = 0; i < UI_IMAGES + UI_TEXTS; ++i) {
            GameObject& element = canvasObject.CreateChild("element");
            element.AddComponent<RectTransform>().Place({0, 0}, {Next(seed) * 1280, Next(seed) * 720}, {72, 48});
            if (i < UI_IMAGES) {
                element.AddComponent<Image>(Sprite::Load(SPRITE_ART[i % 5]));
            } else {
                element.AddComponent<Text>("Lap " + std::to_string(i)).fontSize = 24;
            }
        }
    }

    void DrawFrame() {
        using Clock = std::chrono::steady_clock;
        Graphics& graphics = window->GetGraphics();
        const auto start = Clock::now();
        graphics.BeginFrame();
        graphics.ForceRedraw();
        WorldRenderer::DrawCameras(graphics);
        CanvasRenderer::DrawAll(graphics);
        const auto recorded = Clock::now();
        graphics.EndFrame();
        graphics.Finish();
        const auto finished = Clock::now();
        recordMs += std::chrono::duration<double, std::milli>(recorded - start).count();
        finishMs += std::chrono::duration<double, std::milli>(finished - recorded).count();
    }
};

void RunFrames(benchmark::State& state, bool interleavesTextures, float sizeFactor) {
    BenchScene scene(interleavesTextures, sizeFactor);
    if (!scene.window) {
        state.SkipWithError("no window could be opened");
        return;
    }
    // The first frame decodes and uploads the art and prepares the driver's drawing.
    scene.DrawFrame();
    scene.recordMs = scene.finishMs = 0;
    for (auto _ : state) {
        // Everything turns, as in a race: no frame equals the one before.
        for (SpriteRenderer* sprite : scene.sprites) sprite->GetTransform().localRotationDegrees += 1;
        scene.DrawFrame();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["record"] = scene.recordMs / frames;
    state.counters["finish"] = scene.finishMs / frames;
    state.SetLabel(scene.window->GetGraphics().DriverName());
}

void BM_ThousandSpritesAndTwoHundredUiElements(benchmark::State& state) { RunFrames(state, false, 1); }
void BM_ThousandSpritesAndTwoHundredUiElementsTexturesInterleaved(benchmark::State& state) {
    RunFrames(state, true, 1);
}
void BM_ThousandLargeSpritesAndTwoHundredUiElements(benchmark::State& state) { RunFrames(state, false, 3); }

}  // namespace

BENCHMARK(BM_ThousandSpritesAndTwoHundredUiElements)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ThousandSpritesAndTwoHundredUiElementsTexturesInterleaved)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ThousandLargeSpritesAndTwoHundredUiElements)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
