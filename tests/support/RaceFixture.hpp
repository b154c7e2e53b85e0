#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "career/SaveSystem.hpp"
#include "engine/input/InputState.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "race/BikePhysics.hpp"
#include "race/RaceSounds.hpp"
#include "TestBikes.hpp"
#include "TestTrack.hpp"
#include "WorldFixture.hpp"

// Notes every sound and vibration request by its event name.
class RecordingSounds : public RaceSounds {
public:
    std::vector<std::string> events;
    int driveFrames = 0;

    void OnSpeedBoost() override { events.emplace_back("OnSpeedBoost"); }
    void OnCoinEject() override { events.emplace_back("OnCoinEject"); }
    void OnCoinPickup() override { events.emplace_back("OnCoinPickup"); }
    void OnCrash() override { events.emplace_back("OnCrash"); }
    void OnBikeDrive(float, bool, bool, bool) override { ++driveFrames; }
    void VibrateMedium() override { events.emplace_back("VibrateMedium"); }
    void VibrateHeavy() override { events.emplace_back("VibrateHeavy"); }
};

// A world with a recording sound facade, an empty input snapshot, a saved balance of 40 coins and
// a track to lay; bikes use the round test tuning unless a test says otherwise.
class RaceTest : public WorldTest {
protected:
    static constexpr int SAVED_COINS = 40;

    RecordingSounds sounds;
    TestTrack track{*world};
    BikeTuning tuning = TestTuning();

    void SetUp() override {
        RaceSounds::SetCurrent(&sounds);
        Input::Reset();
        // Nothing of an earlier test's save (a race's held writes) or comfort settings (reduced
        // motion, which stops the crash blink) carries over.
        SaveSystem::ResetForTests();
        SettingsStore::ResetForTests();
        SaveState saved;
        saved.PLAYER_COINS = SAVED_COINS;
        saved.PLAYER_POINTS = 7;
        SaveSystem::Instance().SetState(saved, false);
    }
    void TearDown() override {
        RaceSounds::SetCurrent(nullptr);
        Input::Reset();
    }

    static BikePhysics& PhysicsOf(GameObject& bike) { return *bike.GetComponent<BikePhysics>(); }

    // A bike of lane 1 at (x, height above lane 1's ground), started (its first frame run).
    GameObject& BikeAt(float x, float height = TestTrack::RIDE_HEIGHT) {
        GameObject& bike = MakeBike(*world, 1, x, tuning);
        bike.GetTransform().SetPosition({x, height, 0});
        StepFrames(1);
        return bike;
    }

    // Frames with the throttle held (or not) before each.
    void Ride(BikePhysics& physics, int frames, bool isThrottleHeld) {
        for (int i = 0; i < frames; ++i) {
            physics.Drive(isThrottleHeld);
            StepFrames(1);
        }
    }
};
