/*
 * Builds up one replay from the events of the race controller and hands it to the store once. The
 * first race step fills in the track, seed and racers, then each step adds one button state, and
 * each finisher adds a result. Keeping happens at the end of a step when every bike is in, or on
 * destruction when only the player is. After that the step and finish handlers ignore further
 * events.
 */
#include "raceflow/ReplayRecorder.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Wiring.hpp"
#include "career/BikeInfo.hpp"
#include "race/BikePhysics.hpp"
#include "raceflow/GameController.hpp"
#include "track/RandomLevelCreator.hpp"

namespace {

constexpr std::string_view OWNER = "ReplayRecorder";

}  // namespace

void ReplayRecorder::Start() {
    GameController* controller = Wiring::Required(race, OWNER, "race");
    if (!controller) return;
    controller->onRaceStep.Add(*this, &ReplayRecorder::OnRaceStep);
    controller->onBikeFinished.Add(*this, &ReplayRecorder::OnBikeFinished);
    isSubscribed = true;
}

void ReplayRecorder::OnDestroy() {
    // Left after the player finished, before every bike was in: kept with the finishers so far.
    if (isPlayerIn && !isKept) Keep();
    if (GameController* controller = race.Get(); controller && isSubscribed) {
        controller->onRaceStep.Remove(*this, &ReplayRecorder::OnRaceStep);
        controller->onBikeFinished.Remove(*this, &ReplayRecorder::OnBikeFinished);
    }
    isSubscribed = false;
}

void ReplayRecorder::BeginRecording() {
    isRecording = true;
    const GameController& controller = *race;
    replay.gameVersion = FLIPWHEEL_VERSION;
    // Without a creator the track fields keep their defaults and the recording goes on.
    if (const RandomLevelCreator* creator = Wiring::Required(levelCreator, OWNER, "levelCreator")) {
        const RandomLevelCreator::Basis& basis = creator->LayoutBasis();
        replay.track = basis.track;
        replay.levelType = LevelTypeOfTrack(basis.track);
        replay.trackMinLength = basis.minLength;
        replay.trackMaxLength = basis.maxLength;
        replay.engineClass = basis.upgradeLevel;
        replay.rewardBoxRate = basis.rewardBoxRate;
    }
    replay.seed = controller.RaceSeed();
    for (const auto& info : controller.BikeInfos()) {
        // Empty entries are skipped, so a racer's index here can differ from its index in
        // BikeInfos.
        if (!info) continue;
        ReplayRacer racer;
        racer.name = info->name;
        racer.isPlayer = info->isPlayer;
        racer.color = info->color;
        racer.rider = info->rider;
        if (info->upgradeData) racer.modifiers = *info->upgradeData;
        if (info->vanity.bike) racer.bike = info->vanity.bike->name;
        replay.racers.push_back(std::move(racer));
    }
}

void ReplayRecorder::OnRaceStep(uint64_t) {
    GameController* controller = race.Get();
    if (!controller || isKept) return;
    if (!isRecording) BeginRecording();
    const GameObject* player = controller->Player();
    const auto* physics = player ? player->GetComponent<BikePhysics>() : nullptr;
    // Appends on every recorded step, as released when the player or its physics is absent, so
    // that a button's position stays equal to its step.
    replay.button.Append(physics && physics->WasThrottleHeld());
    if (isEveryoneIn) Keep();
}

// Reads the last winner and last finish time, so the controller must have added both before
// raising this. With five bikes and the player third, leaving then keeps three results; staying
// waits for the fifth.
void ReplayRecorder::OnBikeFinished(int placement) {
    GameController* controller = race.Get();
    if (!controller || isKept || controller->Winners().empty()) return;
    const auto& finisher = controller->Winners().back();
    const bool isPlayer = finisher && finisher->isPlayer;
    replay.results.push_back({placement, finisher ? finisher->name : std::string(), controller->FinishTimes().back(), isPlayer});
    if (isPlayer) isPlayerIn = true;
    // Kept once this step's button is in: the race raises the step after its finishers, and a
    // player who comes in last may have held on across the line.
    if (isPlayerIn && controller->Winners().size() == controller->Bikes().size()) isEveryoneIn = true;
}

void ReplayRecorder::Keep() {
    // Set before storing and whatever the outcome, so neither a later step nor OnDestroy stores
    // the race twice.
    isKept = true;
    // After the player's finish the button is released for good; a step past the end reads so.
    replay.button.TrimReleasedEnd();
    const ReplayStore::KeepResult kept = ReplayStore::Keep(replay);
    onKept(kept);
}
