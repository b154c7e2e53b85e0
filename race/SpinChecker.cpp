/*
 * Adds up a bike's rotation step by step while it is airborne and turns every full forward turn
 * into one unit of boost owed at touchdown. FixedUpdate does the counting and raises onSpin, and
 * OnLanding, called through the physics component's landing event, pays the debt. Where a
 * PlayerScore sits on the same object, each turn also throws coins whose tweens pay the score on
 * arrival, and the let-go cue is worked out from predicted landings. A grounded step clears the
 * jump's counters but leaves the unpaid boost to OnLanding.
 */
#include "race/SpinChecker.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "base/SimplePool.hpp"
#include "race/BikePhysics.hpp"
#include "race/CleanLanding.hpp"
#include "race/PlayerScore.hpp"
#include "race/RaceSounds.hpp"

namespace {

using Math::PI, Math::TWO_PI;
// The angle the count restarts from on the ground: the first turn completes at 2 pi - 0.1.
constexpr float GROUND_LAST_ANGLE = -0.1f;
constexpr int MAX_COIN_SCATTER = 150;
constexpr float COIN_FLIGHT_SECONDS = 0.8f;
constexpr float COIN_FLIGHT_SPREAD_SECONDS = 0.3f;
constexpr int CUE_REPLAN_STEPS = 8;

}  // namespace

void SpinChecker::Start() {
    bike = Object().GetComponent<BikePhysics>();
    playerScore = Object().GetComponent<PlayerScore>();
    // Made ahead so the first puff and the first coins need not be built in mid-race. Three coins
    // cover one undoubled throw. Coins are thrown just where there is a score, so other bikes skip
    // that preload.
    if (smokeCloud) SimplePool::Preload(*smokeCloud, 1);
    if (flyingCoin && playerScore) SimplePool::Preload(*flyingCoin, 3);
    if (BikePhysics* physics = bike.Get()) {
        physics->onLanding.Add(*this, &SpinChecker::OnLanding);
        // Counting starts with the next physics step; a bike that stands when it is made has
        // already been seen on the ground.
        if (physics->IsGrounded()) lastAngle = GROUND_LAST_ANGLE;
    }
}

void SpinChecker::OnDestroy() {
    if (BikePhysics* physics = bike.Get()) physics->onLanding.Remove(*this, &SpinChecker::OnLanding);
}

void SpinChecker::FixedUpdate() {
    BikePhysics* physics = bike.Get();
    if (!physics) return;
    // boostOnLanding is left alone here. OnLanding is what spends it, so the turns are still owed
    // if a grounded step is seen before the landing event.
    if (physics->IsGrounded()) {
        spins = 0;
        lastAngle = GROUND_LAST_ANGLE;
        rotationInAir = 0;
        isLetGoCueShown = false;
        cueFlight = {};
        return;
    }
    // The player's parts may be added after this started; look again until found, but only when the
    // object's components have changed: a bot's bike never has them, and it flies every jump.
    if (!playerScore && Object().Components().size() != componentsLookedAt) {
        componentsLookedAt = Object().Components().size();
        playerScore = Object().GetComponent<PlayerScore>();
    }
    // The first airborne step measures from GROUND_LAST_ANGLE, so the tilt of the take-off counts
    // towards the first turn: leaving the ground at 0.5 gives 0.5 + 0.1 = 0.6 at once. Across the
    // wrap, going from 6.2 to 0.1 reads as -6.1, which becomes 0.1 + 6.283 - 6.2, about 0.18.
    const float angle = physics->GetAngle();
    float turned = angle - lastAngle;
    // The angle wrapped from near 2 pi back to near 0 while turning forwards.
    if (turned < -PI) turned = angle + TWO_PI - lastAngle;
    rotationInAir += turned;
    lastAngle = angle;
    // At most one turn per step; turning backwards drives the total negative and never counts.
    if (std::floor(rotationInAir / TWO_PI) > static_cast<float>(spins)) {
        // spins does not drop when the bike rotates back, so swinging from 2.1 turns to 1.9 and
        // forward again does not pay the second turn twice.
        ++spins;
        // Listeners run before boostOnLanding goes up: they see the new Spins() but the old
        // BoostOnLanding().
        onSpin(spins);
        if (playerScore) ThrowCoins();
        ++boostOnLanding;
    }
    if (playerScore) UpdateLetGoCue(*physics);
}

// Decides whether a rider who reacts to the cue now would land well. The reaction window becomes
// whole physics steps: with a step of 0.01 s, early is 15, late 30, middle 22 and spread 7. The
// costly search for the best plan runs now and then, while the three landings at early, middle and
// late are predicted anew each step.
void SpinChecker::UpdateLetGoCue(BikePhysics& physics) {
    if (physics.IsCrashed()) {
        isLetGoCueShown = false;
        return;
    }
    const float dt = GetTime().fixedDeltaTime;
    const int early = static_cast<int>(std::lround(CUE_REACTION_EARLY_SECONDS / dt));
    const int late = static_cast<int>(std::lround(CUE_REACTION_LATE_SECONDS / dt));
    const int middle = (early + late) / 2;
    const int spread = (late - early) / 2;
    // The countdown runs just while the flight is known, so an unknown flight is predicted again
    // at every step. A known one is planned afresh on the eighth step after the last plan, and the
    // steps between merely shorten it by one.
    if (!cueFlight.isKnown || --cueStepsToReplan <= 0) {
        cueFlight = LandingPredictor::PredictFlight(physics);
        const LandingPredictor::Plan plan = LandingPredictor::BestPlan(physics, rotationInAir, cueFlight, CUE_CLEAN_DEGREES,
                                                                       middle, 2, spread, CUE_SAFE_DEGREES);
        // Without a plan the target is 0 turns, which leaves the cue to depend on the landing
        // angles.
        cueTurns = plan.isFound ? plan.landing.turns : 0;
        cueStepsToReplan = CUE_REPLAN_STEPS;
    } else {
        cueFlight.steps = std::max(0, cueFlight.steps - 1);
    }
    if (!cueFlight.isKnown) {
        isLetGoCueShown = false;
        return;
    }
    auto landing = [&](int hold) { return LandingPredictor::PredictLanding(physics, rotationInAir, hold, cueFlight); };
    const LandingPredictor::Landing centre = landing(middle);
    // All three landings must hold. Errors of 10 degrees at the middle and 55 and 65 at the edges
    // show the cue; 75 at either edge hides it, as does a middle landing with fewer turns than the
    // plan found.
    isLetGoCueShown = centre.turns >= cueTurns && std::fabs(centre.errorDegrees) <= CUE_CLEAN_DEGREES &&
                      std::fabs(landing(early).errorDegrees) <= CUE_SAFE_DEGREES &&
                      std::fabs(landing(late).errorDegrees) <= CUE_SAFE_DEGREES;
}

// Pays all turns of the jump as one boost, however the bike came down; deltaAngle decides the puff
// alone. With boostSecondsPerTurn at 0.5, three turns call AddBoost(3, 1.5) and add 3 to
// turnsLanded but 1 to boosts.
void SpinChecker::OnLanding(float /*terrainAngle*/, float deltaAngle, float /*gravity*/) {
    if (boostOnLanding < 1) return;
    BikePhysics* physics = bike.Get();
    if (!physics) return;
    const int turns = boostOnLanding;
    physics->AddBoost(turns, physics->tuning.boostSecondsPerTurn * static_cast<float>(turns));
    boostOnLanding = 0;
    flips.turnsLanded += turns;
    ++flips.boosts;
    if (smokeCloud && CleanLanding::IsClean(deltaAngle, physics->tuning)) {
        GameObject& puff = SimplePool::Spawn(*smokeCloud, GetTransform().Position(), Math::ToDegrees(physics->GetAngle()));
        if (auto* puffSprite = puff.GetComponentInChildren<SpriteRenderer>()) {
            if (auto* bikeSprite = Object().GetComponentInChildren<SpriteRenderer>()) {
                // The puff takes the drawing order of the bike it belongs to, so it stays in that
                // bike's lane.
                puffSprite->sortingOrder = bikeSprite->sortingOrder;
            }
        }
    }
}

// Later turns throw more, up to the cap: four turns in one jump throw 1, 2, 3 and 3 coins, nine in
// all, or eighteen with double coins. spins has already gone up, so count is at least 1 and
// ThrowCoin can divide by it.
void SpinChecker::ThrowCoins() {
    const PlayerScore* score = playerScore.Get();
    int count = std::min(MAX_COINS_PER_TURN, spins);
    if (score && score->IsDoubleCoinActive()) count *= 2;
    RaceSounds::Current().OnCoinEject();
    flips.coins += count;
    for (int k = 0; k < count; ++k) ThrowCoin(k, count);
}

void SpinChecker::ThrowCoin(int index, int count) {
    const Ref<PlayerScore> score = playerScore;
    if (!flyingCoin) {
        // No coin to show: the coin still counts, at once.
        if (PlayerScore* live = score.Get()) live->AddCoin(1, false);
        return;
    }
    GameObject& bikeObject = Object();
    const Vec3 bikePosition = GetTransform().Position();
    // The coins start evenly spread around the bike: with three of them, index 1 leaves at 120
    // degrees.
    const float direction = TWO_PI * static_cast<float>(index) / static_cast<float>(count);
    const auto scatter = static_cast<float>(coinDraws.Range(0, MAX_COIN_SCATTER));
    const Vec3 start = bikePosition + Vec3{scatter * std::cos(direction), scatter * std::sin(direction), 0};
    GameObject& coin = SimplePool::Spawn(*flyingCoin, start);
    coin.SetParent(&bikeObject, true);

    // The top right corner of the screen, one world unit per screen pixel.
    Vec3 corner = bikePosition;
    // Without a main camera the corner stays at the bike and the coin flies back to it.
    if (const Camera* camera = Camera::Main()) {
        const Vec3 cameraPosition = camera->GetTransform().Position();
        corner = {cameraPosition.x + camera->HalfWidth(), cameraPosition.y + camera->orthographicSize, bikePosition.z};
    }
    // Read after SetParent, so both ends of the path are in the bike's space and the coin keeps up
    // with its forward travel.
    const Vec3 from = coin.GetTransform().localPosition;
    const Vec3 to = bikeObject.GetTransform().InverseTransformPoint(corner);
    const float thrownY = bikePosition.y;
    const Ref<GameObject> bikeRef = bikeObject;
    const Ref<GameObject> coinRef = coin;
    const float seconds = COIN_FLIGHT_SECONDS + coinDraws.Range(0.f, COIN_FLIGHT_SPREAD_SECONDS);
    const std::string name = "CoinMoveToScore" + std::to_string(coin.GetHandle().index);
    Tweens::Float(coin, name, 0.f, 1.f, seconds, Ease::Linear,
                  [bikeRef, coinRef, from, to, thrownY](float progress) {
                      GameObject* liveCoin = coinRef.Get();
                      GameObject* liveBike = bikeRef.Get();
                      if (!liveCoin || !liveBike) return;
                      const Vec3 bikeNow = liveBike->GetTransform().Position();
                      // The tween itself is linear and the easing is applied here to the path
                      // alone: at half time the coin has covered a quarter of the way but is
                      // already half faded.
                      Vec3 local = Math::Lerp(from, to, Evaluate(Ease::QuadIn, progress));
                      // The bike's climbing and falling must not carry the coin.
                      local.y += thrownY - bikeNow.y;
                      liveCoin->GetTransform().localPosition = local;
                      Vec3 world = liveCoin->GetTransform().Position();
                      world.z = bikeNow.z;
                      liveCoin->GetTransform().SetPosition(world);
                      if (auto* sprite = liveCoin->GetComponentInChildren<SpriteRenderer>()) sprite->opacity = 1 - progress;
                  })
        .OnComplete([score, coinRef] {
            // The references are checked separately, since bike or coin may be gone by the time
            // the flight ends.
            if (PlayerScore* live = score.Get()) live->AddCoin(1, false);
            if (GameObject* liveCoin = coinRef.Get()) {
                // Detached before it goes back to the pool, so the stored coin does not stay a
                // child of this bike.
                liveCoin->SetParent(nullptr, true);
                SimplePool::Despawn(*liveCoin);
            }
        });
}
