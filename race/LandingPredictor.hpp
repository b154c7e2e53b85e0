#pragma once

#include "race/BikePhysics.hpp"

// Looks ahead along a jump from the bike's own physics: where and when it will touch down (the
// flight does not depend on the rider), and how it will land if the rider spins for a given number
// of physics steps more and then lets go. The bots ride by it and the player's let-go cue shows it,
// so a bike with a weaker spin plans fewer turns instead of landing badly.
class LandingPredictor {
public:
    // A jump longer than this (five seconds at 60 steps a second, far beyond the biggest kicker) is
    // taken as no ground ahead: a gap.
    static constexpr int MAX_FLIGHT_STEPS = 300;

    struct Flight {
        bool isKnown = false;
        // Physics steps still in the air before the step that touches down.
        int steps = 0;
        // The angle of the ground at touchdown, radians.
        float slope = 0;
    };

    struct Landing {
        // Whole forward turns the jump will have counted at touchdown.
        int turns = 0;
        // Signed error between the bike and the ground at touchdown, degrees.
        float errorDegrees = 0;
    };

    struct Plan {
        int holdSteps = 0;
        Landing landing;
        bool isFound = false;
    };

    // Follows the fall step by step as the physics moves the bike and probes the ground as it does.
    [[nodiscard]] static Flight PredictFlight(BikePhysics& bike);
    // The landing after spinning `holdSteps` more steps (none before the rider may spin) and then
    // letting go. `rotationSoFar` is the turn already made in this jump, radians.
    [[nodiscard]] static Landing PredictLanding(const BikePhysics& bike, float rotationSoFar, int holdSteps,
                                                const Flight& flight);
    // The most turns that still land within `windowDegrees` of the ground, and the shortest spin
    // that gets them; holds of `minHoldSteps` up to the touchdown, every `stride` steps. With a
    // spread, a hold counts only if letting go that many steps earlier or later lands within the
    // spread's window too (a rider who is a little early or late). Not found when no hold lands
    // within the window.
    [[nodiscard]] static Plan BestPlan(const BikePhysics& bike, float rotationSoFar, const Flight& flight,
                                       float windowDegrees, int minHoldSteps = 0, int stride = 1,
                                       int spreadSteps = 0, float spreadWindowDegrees = 0);
};
