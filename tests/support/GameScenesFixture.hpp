#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "career/LevelController.hpp"
#include "career/SaveSystem.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputState.hpp"
#include "engine/platform/DataFolder.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "raceflow/GameController.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/GameScenes.hpp"
#include "support/GameStateReset.hpp"
#include "support/TempFolder.hpp"

// The game's own scenes, registered and built exactly as the game builds them, run headless the
// way the window loop runs them: input published and pointer events processed at the start of
// every frame. The data folder is the test's own and sound goes to the silent device. The first
// race's how-to-play popup is marked as shown unless a test clears the key before loading.
class GameScenesTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.f / 60.f;

    TempFolder temp;
    InputState input;
    EventSystem events;
    std::unique_ptr<World> world;

    void SetUp() override {
        DataFolder::SetOverride(temp / "data");
        AudioDevice::OpenSilent();
        ResetGameStateForTests();
        SettingsStore::SetInt(GameController::TUTORIAL_KEY, 1);
        Input::Reset();
        Random::InitState(1);
        GameScene::SetAutoplay(false);
        BuildWorld();
    }

    // The scenes of a new run of the game on the same data folder: the old world gone, a new one
    // built as at the start.
    void StartNewRun() {
        TearDown();
        BuildWorld();
    }

    void BuildWorld() {
        world = std::make_unique<World>();
        RegisterGameScenes();
        GameScene::Register();
        world->onBeginFrame.Add([this] {
            Input::Publish(input);
            events.Process(input);
        });
    }

    void TearDown() override {
        if (world) world->Quit();
        world.reset();
        Input::Reset();
        GameScene::SetAutoplay(false);
    }

    // The game's services, made as the game makes them before its first scene. The first Load
    // makes them too, so a test sets up its save first and the championship reads it as a start does.
    void StartServices() { GameServices::Start(*world); }

    // Loads a scene by name as the scene changer does, and shows it for one frame.
    void Load(std::string_view sceneName) {
        StartServices();
        world->LoadSceneAsync(sceneName);
        while (world->IsLoadingScene()) world->Step(0);
        StepFrames(1);
    }

    void StepFrames(int frames, float seconds = FRAME) {
        for (int i = 0; i < frames; ++i) {
            world->Step(seconds);
            input.BeginNextFrame();
        }
    }
    void StepSeconds(float seconds, float frame = FRAME) { StepFrames(static_cast<int>(seconds / frame + 0.5f), frame); }
    // Runs frames until `isDone` holds or `maxSeconds` of frames have run; says whether it held.
    bool StepUntil(const std::function<bool()>& isDone, float maxSeconds, float frame = FRAME) {
        for (float run = 0; run < maxSeconds; run += frame) {
            if (isDone()) return true;
            StepFrames(1, frame);
        }
        return isDone();
    }

    [[nodiscard]] std::string SceneName() const { return world->ActiveScene().Name(); }
    template <class T>
    [[nodiscard]] T* Find(bool includeInactive = false) const {
        return world->FindObjectOfType<T>(includeInactive);
    }
    // An object of the active scene by its path from a root ("RaceCanvas/CrashPopup").
    [[nodiscard]] GameObject& Object(std::string_view path) const {
        GameObject* found = world->ActiveScene().Find(path);
        if (!found) throw std::runtime_error("no object " + std::string(path) + " in " + SceneName());
        return *found;
    }

    // A key held for one frame, as the window reports it.
    void PressKey(Key key) {
        input.PressKey(key);
        StepFrames(1);
        input.ReleaseKey(key);
    }
    // A pointer press and release over the middle of an interface element, one frame each.
    void Click(const GameObject& element) {
        const Canvas* canvas = element.GetComponentInParent<Canvas>();
        const RectTransform* rect = element.GetComponent<RectTransform>();
        if (!canvas || !rect) throw std::runtime_error(element.Name() + " is not on a canvas");
        const_cast<Canvas*>(canvas)->Layout();
        const Vec2 point = canvas->CanvasToScreen(rect->WorldRect().Center());
        input.mousePosition = point;
        input.wasMousePressed = input.isMouseHeld = true;
        StepFrames(1);
        input.mousePosition = point;
        input.isMouseHeld = false;
        input.wasMouseReleased = true;
        StepFrames(1);
    }
};
