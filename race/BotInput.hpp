#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/RandomStream.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/RaycastHit.hpp"
#include "race/IBikeInput.hpp"
#include "race/LandingPredictor.hpp"
#include "data/RiderStyle.hpp"

class BikePhysics;
class SpinChecker;

// A computer rider: throttle almost always on the ground; in the air it plans the jump from its own
// bike's flight, spin and landing window, spins for as many turns as still land cleanly, then lets
// go. A bot with a weaker spin plans fewer turns and so races slower, never clumsier; how clumsy it
// is is its let-go error, a rider's timing rather than its bike's strength. It decides
// once per physics step, from a stream of draws of its own, so its race depends on the step count
// and the seed and not on the frame rate or on what else draws.
class BotInput : public Component, public IBikeInput {
public:
    // The landing error a bot plans within; cleaner than it needs, so a plan that drifts still lands well.
    static constexpr float PLAN_WINDOW_DEGREES = 10;
    // The plan is made again this often while spinning, as the flight is followed more closely.
    static constexpr int REPLAN_STEPS = 8;

    // Rays reach this far whatever length is asked for.
    static constexpr float RAY_LENGTH = 4000;

    // How many steps early or late a computer rider lets go, at most: a touch of a person's timing,
    // so a field lands nearly every jump cleanly yet not every one.
    static constexpr int OPPONENT_LET_GO_ERROR_STEPS = 2;

    // Percentage threshold of the ground throttle: 0 holds it in 99 steps of 100.
    int handicap = 0;
    // Each jump lets go up to this many steps from the plan, early or late, drawn per jump.
    int letGoErrorSteps = OPPONENT_LET_GO_ERROR_STEPS;
    float planWindowDegrees = PLAN_WINDOW_DEGREES;
    bool isSpinning = true;
    int cueReactionMinSteps = 0;
    int cueReactionMaxSteps = 0;

    // Rides in the given character from now on.
    void Ride(const RiderStyle& style);

    void Start() override;
    void FixedUpdate() override;

    // The race seeds each bot when it builds it, so one seed replays the race.
    void SeedDraws(int seed) { throttleDraws.InitState(seed); }

    void SetActive(bool isActive) override { active = isActive; }
    [[nodiscard]] bool IsActive() const override { return active; }

    // A ray against the bike's own lane.
    [[nodiscard]] RaycastHit DoRaycast(Vec3 start, Vec2 direction, float length) const;
    // Seconds until a bike falling from `distanceToGround` above a surface touches down; not a
    // number when it cannot (every comparison with it is then false).
    [[nodiscard]] float CalculateTimeToHitGround(float distanceToGround) const;

private:
    void DriveInAir(BikePhysics& physics);
    void DriveOnCue(BikePhysics& physics);
    [[nodiscard]] int DrawLetGoError();
    [[nodiscard]] float RotationInAir(const BikePhysics& physics) const;

    Ref<BikePhysics> bike;
    Ref<SpinChecker> spinChecker;
    // This jump's plan: spin for `holdLeft` more steps, then let go until touchdown.
    LandingPredictor::Flight flight;
    bool isPlanned = false;
    bool isLetGo = false;
    int holdLeft = 0;
    int stepsToReplan = 0;
    // This jump's drawn let-go error, in steps (negative: early).
    int letGoError = 0;
    // A cue rider's steps left until it lets go, once it has seen the cue; -1 before.
    int cueStepsLeft = -1;
    bool active = false;
    RandomStream throttleDraws;
};
