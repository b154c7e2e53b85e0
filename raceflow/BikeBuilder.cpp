/*
 * Instantiates a bike from a template and fits it out from one BikeInfo. Build is the way in: it
 * draws a seed, adds the driver and role components, places the bike, hands the upgrades to the
 * physics, sets the drawing order and last hangs on the cosmetics. SeedBots has to run before the
 * first Build of a race for the seeds to repeat, since every Build takes the next draw. A missing
 * cosmetic, template or child object costs the bike that one feature, not the whole build.
 */
#include "raceflow/BikeBuilder.hpp"

#include <iterator>

#include <algorithm>
#include <limits>
#include <string>

#include "data/BikeAnimationSet.hpp"
#include "career/BikeUpgradeDataHelperMethods.hpp"
#include "data/VanityItemBike.hpp"
#include "data/VanityItemSpin.hpp"
#include "data/VanityItemTrail.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/core/Wiring.hpp"
#include "presentation/BikeAppearance.hpp"
#include "presentation/BikeFlipFX.hpp"
#include "presentation/BikeSpriteAnimator.hpp"
#include "presentation/DirtParticles.hpp"
#include "presentation/SpriteAnimator.hpp"
#include "career/BikeInfo.hpp"
#include "race/BikePhysics.hpp"
#include "race/BikeTemplate.hpp"
#include "race/BotInput.hpp"
#include "race/CameraTargetGroup.hpp"
#include "race/IVanityTrail.hpp"
#include "race/IsPlayer.hpp"
#include "race/PlayerCollisions.hpp"
#include "race/PlayerInput.hpp"
#include "race/PlayerScore.hpp"
#include "race/RenderInterpolation.hpp"
#include "raceflow/ReplayInput.hpp"
#include "race/SpinCounter.hpp"
#include "track/GroundLevel.hpp"

namespace {

constexpr std::string_view OWNER = "BikeBuilder";

// Seeded from the race's seed as the bike is built, so one seed replays the race while the bot draws
// every step from its own stream.
void AddSeededBot(GameObject& bike, int seed) { bike.AddComponent<BotInput>().SeedDraws(seed); }

// The child that shows the rider and bike: the one with the frame animator, else the template's
// "Sprite" child.
GameObject* SpriteChild(const GameObject& bike) {
    if (auto* animator = bike.GetComponentInChildren<SpriteAnimator>(true)) return &animator->Object();
    // Null when the bike has neither, so callers have to check.
    return bike.FindChild("Sprite");
}

// An empty name means no cosmetic was chosen and passes silently; a name that is not registered is
// logged. Both give null, and the caller then leaves the cosmetic out.
const Prefab* FindTemplate(const std::string& name, const char* what) {
    if (name.empty()) return nullptr;
    const Prefab* prefab = Prefabs::Find(name);
    if (!prefab) Log::Warn("The {} template \"{}\" is not registered; the bike goes without it.", what, name);
    return prefab;
}

}  // namespace

// Lane 1 is the start itself; lane 3 lies two offsets on, at start + (0, 384, 2).
Vec3 BikeBuilder::LanePosition(Vec3 start, int laneIndex) {
    return start + LANE_OFFSET * static_cast<float>(laneIndex - 1);
}

GameObject& BikeBuilder::Build(const std::shared_ptr<BikeInfo>& info, int laneIndex) {
    if (laneIndex < FIRST_LANE || laneIndex > LAST_LANE) {
        Log::Error("A bike was asked for lane {}; lanes run {} to {}.", laneIndex, FIRST_LANE, LAST_LANE);
        laneIndex = std::clamp(laneIndex, FIRST_LANE, LAST_LANE);
    }
    const Prefab& prefab = bikeTemplate ? *bikeTemplate : BikeTemplate::GetPrefab();
    GameObject& bike = GetWorld().Instantiate(prefab, startPosition, 0);
    // A null record still gives a bike, built from default values that live for this call. With a
    // real record, filling in missing upgradeData below changes the caller's own BikeInfo.
    BikeInfo fallback;
    BikeInfo& racer = info ? *info : fallback;
    if (!racer.upgradeData) racer.upgradeData = std::make_shared<BikeUpgradeData>();

    // Drawn before the branch, so a human player's bike uses up a seed as well. If it did not, the
    // bots built after it would get different seeds depending on who rides the player's bike.
    const int botSeed = botSeeds.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (racer.isPlayer) {
        AddPlayerOnlyComponents(bike, botSeed);
        // Reloaded on every build, so an upgrade bought just before the race counts; a replay keeps
        // the modifiers it was ridden with.
        if (!playback) BikeUpgradeDataHelperMethods::LoadUpgrades(*racer.upgradeData);
        if (GroundLevel* ground = Wiring::Required(groundLevel, OWNER, "groundLevel")) ground->bikeTransform = bike;
        if (CameraTargetGroup* group = Wiring::Required(targetGroup, OWNER, "targetGroup")) group->AddMember(bike, 1, 0);
    } else {
        AddAIOnlyComponents(bike, botSeed);
        // Ride is called for opponents; a bot that drives the player's bike under autoplay gets
        // its seed but no rider.
        if (auto* bot = bike.GetComponent<BotInput>()) bot->Ride(racer.rider);
    }
    // The bike was instantiated at lane 1 and moves to its own lane here, once its driver is on
    // it.
    bike.GetTransform().SetPosition(LanePosition(startPosition, laneIndex));
    // Has to come after LoadUpgrades above, so the physics is given the refreshed values.
    if (auto* physics = bike.GetComponent<BikePhysics>()) physics->SetBikeData(racer.upgradeData);

    // Higher numbers go to lower lanes: lane 3 draws its bike at 4 and its dust, trail and spin
    // effect at 3.
    const int order = BikeSortingOrder(laneIndex);
    if (auto* appearance = bike.GetComponentInChildren<BikeAppearance>(true)) {
        appearance->SetSortingOrder(order);
        appearance->SetName(racer.name);
        appearance->ShowArrow(racer.isPlayer);
        // BLUE on an opponent counts as no choice and is replaced by the lane's suit, so a blue
        // record in lane 2 rides in purple. The player keeps whatever colour the record has, blue
        // included.
        appearance->color = racer.isPlayer || racer.color != BikeColor::BLUE ? racer.color : OpponentSuit(laneIndex);
    } else if (GameObject* sprite = SpriteChild(bike)) {
        // Without a BikeAppearance the drawing order is all that can be applied; name, arrow and
        // colour are dropped.
        if (auto* renderer = sprite->GetComponent<SpriteRenderer>()) renderer->sortingOrder = order;
    }
    // Dust flies behind its own bike but in front of the lane behind, like the trail.
    if (auto* dust = bike.GetComponentInChildren<DirtParticles>(true)) {
        if (auto* particles = dust->Object().GetComponent<ParticleSystem>()) particles->sortingOrder = TrailSortingOrder(laneIndex);
    }
    // Added just where the template does not bring its own, so a bike does not end up with two.
    if (!bike.GetComponent<SpinCounter>()) bike.AddComponent<SpinCounter>();
    if (!bike.GetComponent<RenderInterpolation>()) bike.AddComponent<RenderInterpolation>();

    BuildBike(bike, racer.vanity.bike.get());
    BuildTrail(bike, racer.vanity.trail.get(), TrailSortingOrder(laneIndex));
    BuildSpinEffect(bike, racer.vanity.spin.get(), TrailSortingOrder(laneIndex));
    return bike;
}

BikeColor BikeBuilder::OpponentSuit(int laneIndex) {
    // Opponents left in the default slot wear a suit by lane, none of them the player's red, so
    // the field is told apart by more than one colour against the player's.
    static constexpr BikeColor SUITS[] = {BikeColor::BLUE, BikeColor::GREEN, BikeColor::PURPLE, BikeColor::ORANGE,
                                          BikeColor::YELLOW};
    const auto count = static_cast<int>(std::size(SUITS));
    // The second modulo keeps the index in range for negative lanes too: -1 gives -1, then 4,
    // which is yellow. Lane 5 wraps to 0, blue.
    return SUITS[((laneIndex % count) + count) % count];
}

// Picks one driver, a recording before autoplay before a human; botSeed matters to autoplay alone.
// The three components after it are added whoever drives, so a replayed or autoplayed bike still
// counts as the player's and has a score for SpinChecker to find.
void BikeBuilder::AddPlayerOnlyComponents(GameObject& bike, int botSeed) const {
    if (playback) {
        bike.AddComponent<ReplayInput>().track = playback;
    } else if (isAutoplay) {
        AddSeededBot(bike, botSeed);
    } else {
        bike.AddComponent<PlayerInput>();
    }
    bike.AddComponent<IsPlayer>();
    bike.AddComponent<PlayerCollisions>();
    bike.AddComponent<PlayerScore>();
}

void BikeBuilder::AddAIOnlyComponents(GameObject& bike, int botSeed) { AddSeededBot(bike, botSeed); }

void BikeBuilder::BuildBike(GameObject& bike, const VanityItemBike* item) {
    if (!item) return;
    auto* animator = bike.GetComponentInChildren<SpriteAnimator>(true);
    if (!animator) return;
    BikeAnimationSet animations;
    item->AddSpritesToAnimator(animations);
    animator->AddAnimations(animations);
    // Runs after AddAnimations, when the item's animations are already in the animator.
    if (auto* presenter = animator->Object().GetComponent<BikeSpriteAnimator>()) presenter->CreateJumpReverseAnim();
}

// Hangs the trail on the sprite child so that it follows the drawn bike, or on the bike itself
// when there is no sprite. A template without an IVanityTrail is still attached, just not set up.
void BikeBuilder::BuildTrail(GameObject& bike, const VanityItemTrail* item, int sortOrder) {
    if (!item) return;
    const Prefab* prefab = FindTemplate(item->trailTemplate, "trail");
    if (!prefab) return;
    GameObject& trailObject = bike.GetWorld().Instantiate(*prefab, {}, 0);
    GameObject* sprite = SpriteChild(bike);
    if (auto* trail = trailObject.GetComponentInChildren<IVanityTrail>(true)) {
        trail->SetSortingOrder(sortOrder);
        if (auto* renderer = sprite ? sprite->GetComponent<SpriteRenderer>() : nullptr) trail->SetSpriteRenderer(*renderer);
        trail->SetTargetBike(bike);
    }
    trailObject.SetParent(sprite ? sprite : &bike, false);
    // Set after SetParent, because item->position is an offset in the parent's space.
    trailObject.GetTransform().localPosition = item->position;
}

// The effect is handed to the bike's BikeFlipFX; a bike without one goes without the effect, and
// nothing is logged.
void BikeBuilder::BuildSpinEffect(GameObject& bike, const VanityItemSpin* item, int sortOrder) {
    if (!item) return;
    const Prefab* prefab = FindTemplate(item->particlesTemplate, "spin effect");
    if (!prefab) return;
    if (auto* flipFx = bike.GetComponentInChildren<BikeFlipFX>(true)) flipFx->AddParticleSystem(*prefab, sortOrder);
}
