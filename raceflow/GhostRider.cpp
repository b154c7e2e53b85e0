/*
 * Rides the stored best run of a track as an extra see-through bike and prints the player's gap to
 * it at the finish. Start does the setup in order: switch, stored run, bike, recorded input,
 * finish event. An early exit leaves the bike unset and nothing subscribed. The recording it keeps
 * serves twice, feeding the ghost's button during the race and giving OnBikeFinished the time to
 * compare with.
 */
#include "raceflow/GhostRider.hpp"

#include <cmath>

#include <fmt/format.h>

#include "data/BikeTuning.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "engine/core/Wiring.hpp"
#include "career/VanitySettings.hpp"
#include "presentation/BikeSpriteAnimator.hpp"
#include "presentation/SpriteAnimator.hpp"
#include "raceflow/BikeBuilder.hpp"
#include "career/BikeInfo.hpp"
#include "race/BikePhysics.hpp"
#include "raceflow/GameController.hpp"
#include "race/Replay.hpp"
#include "raceflow/ReplayInput.hpp"
#include "race/ReplayStore.hpp"
#include "race/SpinChecker.hpp"

namespace {

constexpr std::string_view OWNER = "GhostRider";

}  // namespace

GameObject* GhostRider::Bike() const { return bike.Get(); }

bool GhostRider::IsSwitchedOn() { return SettingsStore::GetInt(SETTING_KEY, 1) != 0; }

void GhostRider::SetSwitchedOn(bool isOn) { SettingsStore::SetInt(SETTING_KEY, isOn ? 1 : 0); }

std::optional<Replay> GhostRider::BestFor(const RandomLevelCreator::Basis& basis) {
    std::optional<Replay> replay = ReplayStore::Best(basis.track);
    // A run without a player time is refused here, which is what lets OnBikeFinished dereference
    // PlayerTime() unchecked.
    if (!replay || !replay->PlayerTime()) return std::nullopt;
    // The recording drives the ghost by button presses, not positions, so every value of the
    // layout must match exactly or the same presses would meet different ground.
    const bool isSameTrack = replay->trackMinLength == basis.minLength && replay->trackMaxLength == basis.maxLength &&
                             replay->engineClass == basis.upgradeLevel && replay->rewardBoxRate == basis.rewardBoxRate;
    if (!isSameTrack) return std::nullopt;
    return replay;
}

std::string GhostRider::GapText(double playerTime, double bestTime) {
    // Rounding comes before the sign test so that the wording agrees with the printed digits:
    // 61.234 against 61.236 rounds to zero and reads as even, while 12.34 against 12.50 gives -16
    // and reads as 0.16 ahead.
    const double hundredths = std::round((playerTime - bestTime) * 100);
    const std::string seconds = fmt::format("{:.2f}", std::fabs(hundredths) / 100);
    if (hundredths < 0) return Translations::Format("GHOST_GAP_AHEAD", seconds);
    if (hundredths > 0) return Translations::Format("GHOST_GAP_BEHIND", seconds);
    return Translations::Get("GHOST_GAP_EVEN");
}

const Prefab& GhostRider::GhostPrefab() {
    // The bike's physics and tricks and its picture; none of the race bike's effects, pickups or marks.
    static const Prefab& prefab = Prefabs::Register("GhostBike", [](GameObject& root) {
        std::string error;
        const std::optional<BikeTuning> tuning = BikeTuning::TryLoad(BikeTuning::ASSET_NAME, error);
        // If the tuning asset does not load, the ghost rides on the default BikeTuning values.
        root.AddComponent<BikePhysics>().tuning = tuning ? *tuning : BikeTuning{};
        root.AddComponent<SpinChecker>();
        GameObject& sprite = root.CreateChild("Sprite");
        sprite.AddComponent<SpriteRenderer>().opacity = OPACITY;
        sprite.AddComponent<SpriteAnimator>();
        sprite.AddComponent<BikeSpriteAnimator>();
    });
    return prefab;
}

void GhostRider::Start() {
    const RandomLevelCreator* creator = Wiring::Required(levelCreator, OWNER, "levelCreator");
    GameController* controller = Wiring::Required(race, OWNER, "race");
    if (!creator || !controller || !IsSwitchedOn()) return;
    std::optional<Replay> run = BestFor(creator->LayoutBasis());
    if (!run) return;
    best = std::make_shared<const Replay>(std::move(*run));
    const ReplayRacer& rider = best->racers.front();

    GameObject& ghost = GetWorld().Instantiate(GhostPrefab(), startPosition, 0);
    ghost.SetName("Ghost");
    auto upgrades = std::make_shared<BikeUpgradeData>(rider.modifiers);
    if (auto* physics = ghost.GetComponent<BikePhysics>()) physics->SetBikeData(upgrades);
    auto& input = ghost.AddComponent<ReplayInput>();
    // This points into the replay held by best, so best must stay in place for as long as the
    // input reads it.
    input.track = &best->button;
    input.isActiveWithRace = true;
    // The look is found by the recorded bike's name; with no match the ghost keeps the prefab's
    // plain sprite.
    for (const auto& item : VanitySettings::Instance().LoadBikes(false)) {
        if (item && item->name == rider.bike) BikeBuilder::BuildBike(ghost, item.get());
    }
    if (GameObject* sprite = ghost.FindChild("Sprite")) {
        if (auto* renderer = sprite->GetComponent<SpriteRenderer>()) renderer->sortingOrder = sortingOrder;
    }
    bike = ghost;
    levelCreator->AddFollowedBike(ghost);
    controller->onBikeFinished.Add(*this, &GhostRider::OnBikeFinished);
    isSubscribed = true;
}

void GhostRider::OnDestroy() {
    // The flag is set only at the end of Start, so a ghost that never rode removes nothing.
    if (GameController* controller = race.Get(); controller && isSubscribed) {
        controller->onBikeFinished.Remove(*this, &GhostRider::OnBikeFinished);
    }
    isSubscribed = false;
}

// Runs for every finisher, bots included, and relies on the controller having added the bike to
// Winners() before raising the event: back() is then the one that just finished, and FinishTimes()
// has its time at the same index.
void GhostRider::OnBikeFinished(int) {
    const GameController* controller = Wiring::Required(race, OWNER, "race");
    if (!controller || !best || controller->Winners().empty() || !controller->Winners().back()->isPlayer) return;
    Text* label = Wiring::Required(gapLabel, OWNER, "gapLabel");
    if (!label) return;
    label->text = GapText(controller->FinishTimes().back(), *best->PlayerTime());
    label->Object().SetActive(true);
}
