#pragma once

#include <stdexcept>
#include <string>

#include "data/BikeTuning.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "race/BikePhysics.hpp"
#include "race/BikeTemplate.hpp"
#include "race/BotInput.hpp"
#include "race/IsPlayer.hpp"
#include "race/PlayerCollisions.hpp"
#include "race/PlayerInput.hpp"
#include "race/PlayerScore.hpp"
#include "TestTrack.hpp"

// Round numbers that tests can reason about, apart from the authored ride so that retuning the
// game does not move them: the penalty grows from 10% at a clean landing to 90% at 90 degrees.
inline BikeTuning TestTuning() {
    BikeTuning tuning;
    tuning.acceleration = 600;
    tuning.maxSpeed = 1200;
    tuning.linearDamping = 0.9f;
    tuning.gravityAcc = 1000;
    tuning.maxGravityConversion = 300;
    tuning.angularAcc = 0.3f;
    tuning.angularDamping = 0.9f;
    tuning.maxAngularVelocity = 0.1f;
    tuning.gravityAngularAcc = 0.05f;
    tuning.pctPenaltyPerWrongDegree = Curve({{0, 0.1f}, {1, 0.9f}});
    tuning.fixedStepSeconds = 1.f / 60.f;
    return tuning;
}

// The authored ride; a test that depends on it fails loudly when the asset is unreadable.
inline BikeTuning AuthoredTuning() {
    std::string error;
    auto tuning = BikeTuning::TryLoad(BikeTuning::ASSET_NAME, error);
    if (!tuning) throw std::runtime_error(error);
    return *tuning;
}

// A bike of the template in lane 1..5 at x, as the bike assembly builds one.
inline GameObject& MakeBike(World& world, int lane, float x, const BikeTuning& tuning, const char* name = "Bike") {
    GameObject& bike = world.CreateObject(name);
    bike.GetTransform().SetPosition(TestTrack::LanePosition(lane, x));
    BikeTemplate::Build(bike, tuning);
    return bike;
}

inline BotInput& AddBot(GameObject& bike, bool isActive = true) {
    auto& bot = bike.AddComponent<BotInput>();
    bot.SetActive(isActive);
    return bot;
}

// The player's components, in the order the bike assembly adds them.
inline PlayerInput& AddPlayer(GameObject& bike) {
    auto& input = bike.AddComponent<PlayerInput>();
    bike.AddComponent<IsPlayer>();
    bike.AddComponent<PlayerCollisions>();
    bike.AddComponent<PlayerScore>();
    return input;
}
