#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "race/IBikeInput.hpp"

class BikePhysics;
class GameController;
class ReplayButtonTrack;

// Rides the player's bike from a recorded race: the button state recorded for each step of the
// race, from the first step after the start.
class ReplayInput : public Component, public IBikeInput {
public:
    const ReplayButtonTrack* track = nullptr;
    // On from the start of the race, for a bike the race itself does not switch (the ghost).
    bool isActiveWithRace = false;

    void Start() override;
    void FixedUpdate() override;

    void SetActive(bool isActive) override { active = isActive; }
    [[nodiscard]] bool IsActive() const override { return active; }

private:
    Ref<BikePhysics> bike;
    Ref<GameController> race;
    bool active = false;
};
