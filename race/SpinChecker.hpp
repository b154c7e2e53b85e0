#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/RandomStream.hpp"
#include "engine/core/Ref.hpp"
#include "race/LandingPredictor.hpp"

class BikePhysics;
class PlayerScore;
struct Prefab;

// Counts the full forward turns of one jump and pays them out as one boost at touchdown. It counts
// every physics step, so a turn finished in the step before touchdown is paid at any frame rate. On the
// player's bike every turn also throws out coins that fly to the coin counter and count on arrival.
class SpinChecker : public Component {
public:
    // (turns so far in this jump), raised once per completed turn.
    using SpinDelegate = Event<int>;

    static constexpr int MAX_COINS_PER_TURN = 3;
    // The let-go cue allows for a rider who reacts this late to it: letting go at the middle of
    // that time lands within the clean window, and anywhere in it lands upright.
    static constexpr float CUE_REACTION_EARLY_SECONDS = 0.15f;
    static constexpr float CUE_REACTION_LATE_SECONDS = 0.30f;
    static constexpr float CUE_CLEAN_DEGREES = 30;
    static constexpr float CUE_SAFE_DEGREES = 70;

    // What this bike's flips earned in the race so far: the turns paid out at touchdown, the
    // boosts they were paid as, and the coins the turns threw out (counted as they were thrown).
    struct RaceFlips {
        int turnsLanded = 0;
        int boosts = 0;
        int coins = 0;
    };

    SpinDelegate onSpin;
    // Authored templates; without them no puff or coin is shown (coins still count on the player's bike).
    const Prefab* smokeCloud = nullptr;
    const Prefab* flyingCoin = nullptr;

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    [[nodiscard]] int Spins() const { return spins; }
    [[nodiscard]] int BoostOnLanding() const { return boostOnLanding; }
    [[nodiscard]] float RotationInAir() const { return rotationInAir; }
    [[nodiscard]] const RaceFlips& Flips() const { return flips; }
    // On the player's bike, in the air: letting go within a reaction time from now gets the most
    // turns this jump can still pay, and lands upright.
    [[nodiscard]] bool IsLetGoCueShown() const { return isLetGoCueShown; }

private:
    void OnLanding(float terrainAngle, float deltaAngle, float gravity);
    void UpdateLetGoCue(BikePhysics& physics);
    void ThrowCoins();
    void ThrowCoin(int index, int count);

    Ref<BikePhysics> bike;
    Ref<PlayerScore> playerScore;
    // How many components the object had when it was last searched for the player's score.
    size_t componentsLookedAt = 0;
    float lastAngle = 0;
    float rotationInAir = 0;
    int spins = 0;
    int boostOnLanding = 0;
    RaceFlips flips;
    bool isLetGoCueShown = false;
    // The jump as the cue last looked ahead at it, and the turns it can still pay.
    LandingPredictor::Flight cueFlight;
    int cueTurns = 0;
    int cueStepsToReplan = 0;
    // Where the coins scatter and how long they fly is cosmetic and drawn per turn: a stream of
    // the checker's own, so it never shifts the race's draws.
    RandomStream coinDraws;
};
