#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class BikeBuilder;
class BikePhysics;
class FirstJumpLesson;
class GameObject;
class LevelController;
class PauseMenu;
class ParticleSystem;
class RandomLevelCreator;
class Sequence;
class UIController;
struct BikeInfo;
struct Replay;

// Runs one race: builds a bike per racer in its lane, releases the bots one by one, shows the
// how-to-play popup on the very first race, starts the countdown and the race, keeps the race
// clock, places the bikes as they pass the goal, and when the player finishes computes the coins
// won and reports the placement to the championship. It owns no physics and no drawing.
class GameController : public Component {
public:
    static constexpr float OPENING_WAIT_SECONDS = 0.5f;
    static constexpr float RELEASE_MIN_SECONDS = 0.25f;
    static constexpr float RELEASE_MAX_SECONDS = 0.5f;
    // The release order draws a key for six slots whatever the size of the field; empty slots cost no wait.
    static constexpr int RELEASE_SLOTS = 6;
    static constexpr std::string_view TUTORIAL_KEY = "Kestro_Tuto_Showed";

    Ref<UIController> ui;
    Ref<BikeBuilder> bikeBuilder;
    Ref<RandomLevelCreator> levelCreator;
    // The pause menu; without one the back button leaves the race for the map.
    Ref<PauseMenu> pauseMenu;
    // The how-to-play popup; its close button calls StartCountDown. Needed for the first race unless
    // the tutorial is skipped.
    Ref<GameObject> infoPop;
    // The first race's lesson in play; with it the first race opens on the countdown, not on the
    // how-to-play popup.
    Ref<FirstJumpLesson> firstJumpLesson;
    // Headless and demo runs: no popup, the countdown starts as after the first race.
    bool isTutorialSkipped = false;
    // A recorded race played back: its field races, and nothing is paid or moved on.
    std::shared_ptr<const Replay> playback;
    // A time trial's track (0 for none): the player alone on a won track; recorded, but nothing is
    // paid or moved on.
    int timeTrialTrack = 0;

    // Raised once for every bike that passes the goal, with its placement.
    Event<int> onBikeFinished;
    // Raised after every physics step of the race, with the number of steps run since the start.
    Event<uint64_t> onRaceStep;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartCountDown();
    void StartRace();
    // Places the bikes that passed the goal in the last physics step, each at the moment within the
    // step that it crossed the line.
    void CheckForWinners();
    void CalculateRewards(const BikeInfo& info, int placement);
    void BackToMenu();
    // The pause menu, or without one the way out to the map.
    void ShowPauseMenu();
    // The race can no longer be paused: rewards computed or the player crashed.
    void RemovePauseHandler();

    [[nodiscard]] const std::vector<Ref<GameObject>>& Bikes() const { return bikes; }
    [[nodiscard]] const std::vector<std::shared_ptr<BikeInfo>>& BikeInfos() const { return bikeInfo; }
    [[nodiscard]] const std::vector<std::shared_ptr<BikeInfo>>& Winners() const { return winners; }
    [[nodiscard]] GameObject* Player() const { return player.Get(); }
    [[nodiscard]] bool IsRaceStarted() const { return raceStarted; }
    // Game seconds raced: the physics steps run since the start.
    [[nodiscard]] float RaceTime() const;
    [[nodiscard]] uint64_t RaceSteps() const { return raceSteps; }
    // Seeds the bots of this race (see BikeBuilder::SeedBots).
    [[nodiscard]] int RaceSeed() const { return raceSeed; }
    // The finish time of each entry of Winners(), same index, in seconds from the start.
    [[nodiscard]] const std::vector<double>& FinishTimes() const { return finishTimes; }
    // The placement of each entry of Winners(): bikes that crossed at the same moment share one.
    [[nodiscard]] const std::vector<int>& Placements() const { return placements; }
    [[nodiscard]] Vec3 GoalPosition() const { return goalPosition; }
    [[nodiscard]] bool IsPlayerFinished() const { return isPlayerFinished; }
    [[nodiscard]] bool IsBikesSetUp() const { return isBikesSetUp; }
    // Coins and the championship's progress: not for a replay nor a time trial.
    [[nodiscard]] bool IsPaid() const { return !playback && !IsTimeTrial(); }
    [[nodiscard]] bool IsTimeTrial() const { return timeTrialTrack != 0; }

    // Lanes 1 to 5, or 1, 3 and 5 for a field of three.
    [[nodiscard]] static std::vector<int> LaneTable(size_t racers);
    // Six indices in the order of a uniform key each (stable for equal keys).
    [[nodiscard]] static std::vector<int> ReleaseOrder();

private:
    // The HUD the scene wires; a race without one is reported, then runs without it.
    [[nodiscard]] UIController* Hud() const;
    Sequence Opening();
    Sequence SetupBikes();
    void DealMissingCosmetics(LevelController& levels);
    void FindGoal();
    // At the start of every physics step: the step before it is done, this one begins.
    void OnFixedStep();
    void FinishPendingStep();
    void PlaceFinisher(size_t index, double time, int placement);
    void OnFinisherLanded(GameObject& bike, bool isFirst);
    // A crash ends the player's race: the championship counts it as lost (last place).
    void OnPlayerCrashed(bool isPlayer, int coins);
    void UnsubscribeCrash();

    std::vector<Ref<GameObject>> bikes;
    std::vector<std::shared_ptr<BikeInfo>> bikeInfo;
    std::vector<std::shared_ptr<BikeInfo>> winners;
    Ref<GameObject> player;
    Ref<BikePhysics> crashWatched;
    // The player's crash has been reported to the championship as a loss.
    bool isCrashCounted = false;
    bool raceStarted = false;
    bool isCountdownStarted = false;
    bool isPlayerFinished = false;
    bool isBikesSetUp = false;
    bool isPauseHandlerAdded = false;
    // Physics steps since the start; the race clock is counted in them, so it is the same at any frame rate.
    uint64_t raceSteps = 0;
    int raceSeed = 0;
    // Each bike's x as the running step began, for the moment it crossed the line.
    std::vector<float> stepStartX;
    bool isStepPending = false;
    bool isSubscribedToSteps = false;
    std::vector<double> finishTimes;
    std::vector<int> placements;
    Vec3 goalPosition{};
    std::vector<Ref<ParticleSystem>> confettiCanons;
};
