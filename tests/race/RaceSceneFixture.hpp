/*
 * Builds a complete race in code, so that tests can run the controller, the bikes and the HUD
 * together. SetUp points saved data at a temporary folder and resets the stores; BuildRace then
 * creates the scene, connects its parts and steps one frame. A test has to call BuildRace before
 * it uses the stored references or the helpers that go through the controller. Afterwards it can
 * park bikes, move them, read their animation and let time pass.
 */
#pragma once

#include <string>
#include <vector>

#include "career/LevelController.hpp"
#include "career/SaveSystem.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/platform/DataFolder.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "raceflow/BikeBuilder.hpp"
#include "raceflow/GameController.hpp"
#include "hud/PlacementMarker.hpp"
#include "presentation/BikeSpriteAnimator.hpp"
#include "presentation/SpriteAnimation.hpp"
#include "presentation/SpriteAnimator.hpp"
#include "hud/UIController.hpp"
#include "hud/WinnerList.hpp"
#include "hud/WinnerListItem.hpp"
#include "screens/CoinCounter.hpp"
#include "track/RandomLevelCreator.hpp"
#include "support/RaceFixture.hpp"
#include "support/TempFolder.hpp"

// A race as the "Game" scene wires it, without the track generator or any art: a long flat track,
// a goal with one confetti launcher, the bike assembly, the HUD with a results list and a crash
// popup, and the race controller. Saved balance 40; the data folder is the test's own.
class RaceSceneTest : public RaceTest {
protected:
    static constexpr float GOAL_X = 3000;

    // Has to outlive the race, because the data folder set in SetUp lies inside it.
    TempFolder temp;
    Ref<GameController> controller;
    Ref<UIController> ui;
    Ref<WinnerList> results;
    Ref<GameObject> crashPopup;
    Ref<ParticleSystem> confetti;

    void SetUp() override {
        RaceTest::SetUp();
        // Redirected before the stores are reset, so whatever they load afterwards comes from this
        // test's folder.
        DataFolder::SetOverride(temp / "data");
        LevelController::ResetForTests();
        SettingsStore::ResetForTests();
        // Written after the reset, which would otherwise wipe it.
        SettingsStore::SetInt(GameController::TUTORIAL_KEY, 1);
    }

    static const Prefab& BikePrefab() {
        // Built once and kept for the whole run, since the bike builder holds only a pointer to
        // it. The function inside fills a given root, so each bike gets its own parts.
        static const Prefab prefab{"TestRaceBike", [](GameObject& root) {
            BikeTemplate::Build(root, TestTuning());
            GameObject& sprite = *root.FindChild("Sprite");
            auto& animator = sprite.AddComponent<SpriteAnimator>();
            // Two blank sprites per animation are enough to run without art. The names matter, as
            // AnimationOf returns them.
            for (const char* name : {"run", "jump", "win"}) {
                SpriteAnimation animation(name, 10, 0, true);
                animation.sprites.resize(2);
                animator.AddAnimation(std::move(animation));
            }
            // Comes last, when the animator already holds its three animations.
            sprite.AddComponent<BikeSpriteAnimator>().CreateJumpReverseAnim();
        }};
        return prefab;
    }

    // Serves both as the list's template and as the source of the one row that BuildRace puts into
    // the list. It is static for the same reason as the bike prefab.
    static const Prefab& RowPrefab() {
        static const Prefab prefab{"TestResultsRow", [](GameObject& root) {
            root.AddComponent<RectTransform>().sizeDelta = {600, 32};
            auto& item = root.AddComponent<WinnerListItem>();
            item.timeField = root.CreateChild("Time").AddComponent<Text>();
            item.nameField = root.CreateChild("Name").AddComponent<Text>();
            item.placementLbl[0] = root.CreateChild("Place").AddComponent<Text>();
            item.placementLbl[1] = root.CreateChild("PlaceShadow").AddComponent<Text>();
            GameObject& botLine = root.CreateChild("BotLine");
            GameObject& playerLine = root.CreateChild("PlayerLine");
            item.botLine = botLine;
            item.playerLine = playerLine;
        }};
        return prefab;
    }

    // Builds the race on track `trackNumber` (3 is a finals) and runs its first frame.
    void BuildRace(int trackNumber = 1) {
        // Changes one field of the current state and writes it back, so the rest, such as the coin
        // balance, is kept. This happens before the controller exists, so the controller's first
        // frame already finds the wanted track.
        SaveState saved = SaveSystem::GetState();
        saved.LEVELS_UNLOCKED = trackNumber;
        SaveSystem::SetState(saved, false);
        TestTrack(*world).Flat(40);

        GameObject& goal = world->CreateObject("Goal");
        goal.SetTag("Goal");
        goal.GetTransform().SetPosition({GOAL_X, 0, 0});
        GameObject& launcher = goal.CreateChild("Launcher");
        launcher.SetTag("Confetti");
        confetti = launcher.AddComponent<ParticleSystem>();

        auto& builder = world->CreateObject("BikeBuilder").AddComponent<BikeBuilder>();
        builder.bikeTemplate = &BikePrefab();
        builder.startPosition = TestTrack::LanePosition(1, 0);

        GameObject& hud = world->CreateObject("Hud");
        auto& hudController = hud.AddComponent<UIController>();
        GameObject& list = hud.CreateChild("WinnerList");
        // Hidden before WinnerList is added, so the component never sits on an active object
        // during the set-up.
        list.SetActive(false);
        auto& winnerList = list.AddComponent<WinnerList>();
        winnerList.rowTemplate = &RowPrefab();
        winnerList.background = list;
        winnerList.listItem = world->Instantiate(RowPrefab(), {}, 0, &list).GetComponent<WinnerListItem>();
        winnerList.coinCounter = list.CreateChild("Coins").AddComponent<CoinCounter>();
        GameObject& popup = hud.CreateChild("CrashPopup");
        popup.SetActive(false);
        hudController.winnerListUI = winnerList;
        hudController.crashPopup = popup;
        hudController.crashCoins = hud.CreateChild("CrashCoins").AddComponent<Text>();
        hudController.coinText = hud.CreateChild("Coins").AddComponent<Text>();
        GameObject& videoOffer = hud.CreateChild("VideoOffer");
        videoOffer.SetActive(false);
        hudController.rewardBoxVideoPop = videoOffer;
        hudController.placementMarker = hud.CreateChild("PlacementMarker").AddComponent<PlacementMarker>();
        // The race runs on the test track; the generator is wired, as the scene must, but idle.
        GameObject& generator = world->CreateObject("LevelCreator");
        // Switched off before its component is added; an active generator could lay its own track
        // over the flat one.
        generator.SetActive(false);
        auto& levelCreator = generator.AddComponent<RandomLevelCreator>();

        // Created after everything it refers to. HUD and controller point at each other, so the
        // link back can be set only once both exist.
        auto& race = world->CreateObject("GameController").AddComponent<GameController>();
        race.ui = hudController;
        race.bikeBuilder = builder;
        race.levelCreator = levelCreator;
        hudController.gameController = race;
        controller = race;
        ui = hudController;
        results = winnerList;
        crashPopup = popup;
        // The wiring has to be complete by now, as this is the first frame in which the controller
        // and the HUD run.
        StepFrames(1);
    }

    // Valid once BuildRace has filled the controller; an index beyond the last bike throws
    // out_of_range.
    [[nodiscard]] GameObject& Bike(size_t index) const { return *controller->Bikes().at(index); }
    // A bike without a BotInput is taken to be the player's, so one that has neither input must
    // not be passed in.
    [[nodiscard]] static IBikeInput& InputOf(GameObject& bike) {
        if (auto* bot = bike.GetComponent<BotInput>()) return *bot;
        return *bike.GetComponent<PlayerInput>();
    }
    // Holds every bike where it is: no throttle, no speed.
    void Park() {
        // Both steps are needed: with the input off alone the bike would roll on, and with the
        // speed at 0 alone the throttle would start it again.
        for (const Ref<GameObject>& bike : controller->Bikes()) {
            InputOf(*bike).SetActive(false);
            PhysicsOf(*bike).SetMoveSpeed(0);
        }
    }
    // Changes x only, so the bike stays in its lane and at its height. Its speed is left alone;
    // call Park as well if it should stay there.
    void PlaceAt(GameObject& bike, float x) {
        Vec3 position = bike.GetTransform().Position();
        position.x = x;
        bike.GetTransform().SetPosition(position);
    }
    [[nodiscard]] static std::string AnimationOf(GameObject& bike) {
        const SpriteAnimation* current = bike.GetComponentInChildren<SpriteAnimator>()->GetCurrentAnimation();
        return current ? current->name : "none";
    }
    // Rounds to the nearest frame. A plain cast would lose one whenever the division ends just
    // below a whole number, such as 14.9999 for 15.
    void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds / FRAME + 0.5f)); }
};
