/*
 * Tallies a race by listening to its bikes and by looking at their positions after each frame.
 * Attach gives each bike a Watch whose handlers add to either the player's or the bots' totals,
 * and AfterFrame closes that Watch once its bike reaches the goal. Finishing times and the
 * player's place come separately, from the controller's own finish event.
 */
#include "RaceTally.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "career/BikeInfo.hpp"
#include "race/BikePhysics.hpp"
#include "race/CleanLanding.hpp"
#include "raceflow/GameController.hpp"
#include "race/IsPlayer.hpp"
#include "race/SpinChecker.hpp"

// Adds raw counts, so rates should be worked out after summing: 3 clean of 4 jumps plus 1 of 6
// gives 4 of 10.
void RaceTally::Bikes::Add(const Bikes& part) {
    jumps += part.jumps;
    clean += part.clean;
    crashes += part.crashes;
    turnJumps += part.turnJumps;
    turns += part.turns;
    crashJumps += part.crashJumps;
    racingSeconds += part.racingSeconds;
}

// The handlers hold plain pointers to the watches and to this tally, so they must come off before
// either is freed. A Ref that has become empty means there is nothing left to unhook.
RaceTally::~RaceTally() {
    for (const auto& watch : watches) {
        if (BikePhysics* physics = watch->physics.Get()) {
            physics->onLanding.Remove(watch->landing);
            physics->onCrash.Remove(watch->crash);
        }
        if (SpinChecker* spins = watch->spins.Get()) spins->onSpin.Remove(watch->spin);
    }
    if (GameController* race = raceController.Get()) race->onBikeFinished.Remove(finished);
}

bool RaceTally::Attach(GameController& race) {
    // A second pass would hook every bike again and count each event twice.
    if (IsAttached()) return true;
    if (!race.IsBikesSetUp()) return false;
    // Starts at the largest float so that the first bot's modifier replaces it.
    botModifierMin = std::numeric_limits<float>::max();
    for (const auto& ref : race.Bikes()) {
        GameObject* bike = ref.Get();
        if (!bike) continue;
        auto* physics = bike->GetComponent<BikePhysics>();
        if (!physics) continue;
        const bool isPlayer = bike->GetComponent<IsPlayer>() != nullptr;
        auto watch = std::make_unique<Watch>();
        watch->tally = isPlayer ? &player : &bots;
        watch->physics = physics;
        // The Watch lives on the heap, so this pointer stays good when the unique_ptr moves into
        // the list and when the list grows.
        Watch* w = watch.get();
        // What happens past the goal is no longer racing.
        w->landing = physics->onLanding.Add([w](float, float deltaAngle, float) {
            if (w->isFinished) return;
            ++w->tally->jumps;
            // Clean as the game judges it: the landings that raise the smoke puff.
            if (w->physics && CleanLanding::IsClean(deltaAngle, w->physics->tuning)) ++w->tally->clean;
            if (w->turnsThisJump > 0) ++w->tally->turnJumps;
            w->tally->turns += w->turnsThisJump;
            w->turnsThisJump = 0;
        });
        w->crash = physics->onCrash.Add([w](bool, int) {
            if (w->isFinished) return;
            ++w->tally->crashes;
            ++w->tally->crashJumps;
        });
        auto* spins = bike->GetComponent<SpinChecker>();
        if (spins) {
            w->spins = spins;
            // Assigned, not added: reports of 1 and then 2 within a jump leave 2. The landing then
            // adds one turn jump and two turns, and clears the count.
            w->spin = spins->onSpin.Add([w](int turns) { w->turnsThisJump = turns; });
        }
        if (isPlayer) {
            playerObject = bike;
            playerBike = physics;
            playerSpins = spins;
        } else {
            const float modifier = physics->GetBikeData().maxSpeedModifier;
            botModifierMin = std::min(botModifierMin, modifier);
            botModifierMax = std::max(botModifierMax, modifier);
        }
        watches.push_back(std::move(watch));
    }
    raceController = &race;
    // Reads the last entry of each list, so the controller must have appended this bike's time,
    // winner and placement before raising the event.
    finished = race.onBikeFinished.Add([this, &race](int) {
        const auto time = static_cast<float>(race.FinishTimes().back());
        finishTimes.push_back(time);
        if (race.Winners().back()->isPlayer) {
            playerTime = time;
            playerPlace = race.Placements().back();
        }
    });
    return IsAttached();
}

void RaceTally::AfterFrame(const GameController& race, float frameSeconds) {
    if (!race.IsRaceStarted()) return;
    const float goal = race.GoalPosition().x;
    for (auto& watch : watches) {
        const BikePhysics* physics = watch->physics.Get();
        if (watch->isFinished || !physics) continue;
        watch->tally->racingSeconds += frameSeconds;
        // A goal still at 0 is ignored, otherwise bikes at or past x = 0 would count as finished
        // at once. The frame that crosses the line is counted whole.
        if (goal > 0 && physics->GetTransform().Position().x >= goal) {
            watch->isFinished = true;
            if (watch->tally == &bots) ++botsIn;
        }
    }
}

GameObject* RaceTally::PlayerObject() const { return playerObject.Get(); }
BikePhysics* RaceTally::PlayerBike() const { return playerBike.Get(); }
SpinChecker* RaceTally::PlayerSpins() const { return playerSpins.Get(); }

// One watch is taken to be the player's, so five watches need four bots in. The attached check
// matters because with no watches 0 >= -1 would hold.
bool RaceTally::AreBotsIn() const { return IsAttached() && botsIn >= static_cast<int>(watches.size()) - 1; }
