#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "race/SpinChecker.hpp"

class BikePhysics;
class GameController;
class GameObject;

// Counts, from each bike's own landing, spin and crash events, how a race went: jumps, clean
// landings and crashes for the player's bike and for the bots together, each bike's racing time up
// to the goal, and the finishing order with its times. The report programs attach one to a race of
// the real "Game" scene run headless. It takes its handlers off the bikes when it goes, so the
// scene may outlive it; it is neither copied nor moved, as the handlers point at it.
class RaceTally {
public:
    RaceTally() = default;
    RaceTally(const RaceTally&) = delete;
    RaceTally& operator=(const RaceTally&) = delete;
    ~RaceTally();


    struct Bikes {
        int jumps = 0;
        int clean = 0;
        int crashes = 0;
        // Jumps that counted at least one turn before touchdown.
        int turnJumps = 0;
        // Turns counted over all jumps.
        int turns = 0;
        int crashJumps = 0;
        float racingSeconds = 0;

        void Add(const Bikes& part);
    };

    Bikes player;
    Bikes bots;
    // Race time of each bike as it passed the goal, in finishing order.
    std::vector<float> finishTimes;
    // The player's place and time, 0 and -1 until it finishes.
    int playerPlace = 0;
    float playerTime = -1;
    // The weakest and strongest bot's speed modifier.
    float botModifierMin = 0;
    float botModifierMax = 0;

    // Hooks the bikes' events once the controller has built them; true from then on.
    bool Attach(GameController& race);
    [[nodiscard]] bool IsAttached() const { return !watches.empty(); }
    // After each frame of the race: adds the frame to every bike still short of the goal.
    void AfterFrame(const GameController& race, float frameSeconds);
    [[nodiscard]] bool AreBotsIn() const;

    // The player's bike and its parts; none once the scene has gone.
    [[nodiscard]] GameObject* PlayerObject() const;
    [[nodiscard]] BikePhysics* PlayerBike() const;
    [[nodiscard]] SpinChecker* PlayerSpins() const;

private:
    struct Watch {
        Bikes* tally = nullptr;
        Ref<BikePhysics> physics;
        Ref<SpinChecker> spins;
        ListenerId landing = 0;
        ListenerId crash = 0;
        ListenerId spin = 0;
        bool isFinished = false;
        int turnsThisJump = 0;
    };

    std::vector<std::unique_ptr<Watch>> watches;
    Ref<GameController> raceController;
    ListenerId finished = 0;
    Ref<GameObject> playerObject;
    Ref<BikePhysics> playerBike;
    Ref<SpinChecker> playerSpins;
    int botsIn = 0;
};
