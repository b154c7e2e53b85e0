#include "raceflow/ReplayInput.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "race/BikePhysics.hpp"
#include "raceflow/GameController.hpp"
#include "race/Replay.hpp"

void ReplayInput::Start() {
    bike = Object().GetComponent<BikePhysics>();
    race = GetWorld().FindObjectOfType<GameController>();
}

void ReplayInput::FixedUpdate() {
    BikePhysics* physics = bike.Get();
    if (!physics) return;
    const GameController* controller = race.Get();
    // Like every control it runs after the bike's physics in a step, so it decides the next step; while
    // step n runs the race has counted the n - 1 before it, and the button of step n + 1 is at n.
    const uint64_t next = controller && controller->IsRaceStarted() ? controller->RaceSteps() + 1 : 0;
    const bool isOn = isActiveWithRace ? controller && controller->IsRaceStarted() : active;
    const bool isHeld = isOn && track && track->IsHeldAt(next);
    physics->Drive(isHeld);
}
