#pragma once

#include <string>
#include <vector>

#include "career/LevelController.hpp"
#include "career/SaveSystem.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "presentation/SpriteAnimator.hpp"
#include "engine/ui/Text.hpp"
#include "race/BikePhysics.hpp"
#include "race/BotInput.hpp"
#include "hud/Countdown.hpp"
#include "raceflow/GameController.hpp"
#include "race/IsPlayer.hpp"
#include "race/PlayerInput.hpp"
#include "hud/UIController.hpp"
#include "hud/WinnerList.hpp"
#include "screens/CoinCounter.hpp"
#include "support/GameScenesFixture.hpp"

// The "Game" scene as the registry builds it, on a short track whose goal is laid before the
// countdown ends, with the race controller, the HUD and the results list at hand. Saved balance 40;
// the data folder is the test's own.
class RaceSceneTest : public GameScenesTest {
protected:
    static constexpr int SAVED_COINS = 40;
    // Short enough that the goal is laid before the race starts, long enough that no bot reaches
    // it in the few seconds a test rides.
    static constexpr int TRACK_LENGTH = 5000;

    GameController* controller = nullptr;
    UIController* ui = nullptr;
    WinnerList* results = nullptr;

    void SetUp() override {
        GameScenesTest::SetUp();
        SaveState& state = SaveSystem::Instance().GetState();
        state.PLAYER_COINS = SAVED_COINS;
        // The garage tutorial is no part of a race.
        state.TUTORIAL_COMPLETE = true;
        SaveSystem::Instance().SetState(state, false);
    }

    // Loads the race on track `trackNumber` (3 is a finals) and shows its first frame; the bikes
    // are built, the bots not yet released.
    void LoadRace(int trackNumber = 1) {
        SaveState& state = SaveSystem::Instance().GetState();
        state.LEVELS_UNLOCKED = trackNumber;
        SaveSystem::Instance().SetState(state, false);
        StartServices();
        LevelController& championship = *LevelController::Instance();
        championship.CreateNewLevel(trackNumber);
        LevelInfo& track = championship.GetCurrentLevel();
        track.trackMinLength = TRACK_LENGTH;
        track.trackMaxLength = TRACK_LENGTH + 1;
        Load("Game");
        controller = Find<GameController>();
        ui = Find<UIController>();
        ASSERT_TRUE(controller && ui);
        results = ui->winnerListUI.Get();
        ASSERT_NE(results, nullptr);
        ASSERT_TRUE(controller->IsBikesSetUp());
    }

    // A new run of the game on a fresh data folder's state: one world at a time.
    void Restart() {
        TearDown();
        SetUp();
    }

    // Loads the race and runs it to the start: every bot out, the goal laid.
    void LoadRaceUnderWay(int trackNumber = 1) {
        ASSERT_NO_FATAL_FAILURE(LoadRace(trackNumber));
        ASSERT_TRUE(StepUntil([&] { return controller->IsRaceStarted(); }, 5)) << "the countdown ends";
        ASSERT_TRUE(StepUntil([&] { return GoalX() > 0; }, 1)) << "the goal is laid";
    }

    [[nodiscard]] float GoalX() const { return controller->GoalPosition().x; }
    [[nodiscard]] GameObject& Bike(size_t index) const { return *controller->Bikes().at(index); }
    [[nodiscard]] static BikePhysics& PhysicsOf(GameObject& bike) { return *bike.GetComponent<BikePhysics>(); }
    [[nodiscard]] static IBikeInput& InputOf(GameObject& bike) {
        if (auto* bot = bike.GetComponent<BotInput>()) return *bot;
        return *bike.GetComponent<PlayerInput>();
    }
    // Holds every bike where it is: no throttle, no speed.
    void Park() {
        for (const Ref<GameObject>& bike : controller->Bikes()) {
            InputOf(*bike).SetActive(false);
            PhysicsOf(*bike).SetMoveSpeed(0);
        }
    }
    static void PlaceAt(GameObject& bike, float x) {
        Vec3 position = bike.GetTransform().Position();
        position.x = x;
        bike.GetTransform().SetPosition(position);
    }
    // The particle systems of the goal's confetti launchers.
    [[nodiscard]] std::vector<ParticleSystem*> Confetti() const {
        std::vector<ParticleSystem*> systems;
        const GameObject* goal = world->FindWithTag("Goal");
        if (!goal) return systems;
        for (size_t i = 0; i < goal->ChildCount(); ++i) {
            if (goal->Child(i).CompareTag("Confetti")) goal->Child(i).GetComponentsInChildren(systems, true);
        }
        return systems;
    }
    [[nodiscard]] static std::string AnimationOf(GameObject& bike) {
        const SpriteAnimation* current = bike.GetComponentInChildren<SpriteAnimator>()->GetCurrentAnimation();
        return current ? current->name : "none";
    }
};
