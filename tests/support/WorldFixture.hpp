#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/World.hpp"

// A fresh world per test, stepped by hand at 60 frames per second. It knows no scene: a scene
// change asked for by the objects a test builds fails as it would in a world of their own,
// instead of loading a game scene an earlier test registered and destroying the test's objects.
class WorldTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.f / 60.f;

    WorldTest() { Scenes::ResetForTests(); }

    // Declared before the world so that hooks run during the world's teardown can still write.
    std::vector<std::string> journal;
    std::unique_ptr<World> world = std::make_unique<World>();

    void StepFrames(int frames, float seconds = FRAME) {
        for (int i = 0; i < frames; ++i) world->Step(seconds);
    }
};

// Writes each hook it receives, tagged with its label, into a shared journal.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& sharedJournal, std::string ownLabel)
        : journal(sharedJournal), label(std::move(ownLabel)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal.push_back(label.empty() ? hook : label + "." + hook); }
    std::vector<std::string>& journal;
    std::string label;
};
