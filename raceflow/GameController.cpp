/*
 * Runs a race from building the field to reporting the result. Opening has SetupBikes build and
 * release the bikes and leads on to StartCountDown, whose end calls StartRace. From then on
 * OnFixedStep notes where each bike begins a physics step, and FinishPendingStep judges that step
 * once the bikes have moved, passing those that crossed the line to PlaceFinisher. bikes, bikeInfo
 * and stepStartX share one index, and winners, finishTimes and placements grow together in order
 * of finish. Unpaid races skip the rewards and the championship result.
 */
#include "raceflow/GameController.hpp"

#include <algorithm>
#include <numeric>

#include "career/LevelController.hpp"
#include "career/SaveSystem.hpp"
#include "career/Wallet.hpp"
#include "career/VanitySettings.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/ScenePreparation.hpp"
#include "presentation/BikeAppearance.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/World.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/sequence/Sequence.hpp"
#include "presentation/BikeSpriteAnimator.hpp"
#include "raceflow/BikeBuilder.hpp"
#include "career/BikeInfo.hpp"
#include "race/BikePhysics.hpp"
#include "race/FirstJumpLesson.hpp"
#include "race/IBikeInput.hpp"
#include "hud/PlacementMarker.hpp"
#include "race/PlayerScore.hpp"
#include "race/RaceSounds.hpp"
#include "race/Replay.hpp"
#include "hud/UIController.hpp"
#include "base/AndroidBackButton.hpp"
#include "base/FontManager.hpp"
#include "base/PlayerSettings.hpp"
#include "screens/ConfettiRain.hpp"
#include "screens/InfoPopup.hpp"
#include "screens/PauseMenu.hpp"
#include "base/SceneChanger.hpp"
#include "track/RandomLevelCreator.hpp"

namespace {

// Finds the driver by its interface, since a bike may be ridden by a person, a bot or a recording.
// Null when it has none.
IBikeInput* InputOf(const GameObject& bike) {
    for (const auto& component : bike.Components()) {
        if (auto* input = dynamic_cast<IBikeInput*>(component.get())) return input;
    }
    return nullptr;
}

// Walks the tree parent first. An inactive object ends its branch, so tagged children below it are
// not collected either.
void CollectTagged(GameObject& object, std::string_view tag, std::vector<GameObject*>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (object.CompareTag(tag)) out.push_back(&object);
    for (size_t i = 0; i < object.ChildCount(); ++i) CollectTagged(object.Child(i), tag, out);
}

constexpr std::string_view OWNER = "GameController";

Event<>* BackButton() {
    AndroidBackButton* button = AndroidBackButton::Instance();
    return button ? &button->OnAndroidBackbutton : nullptr;
}

}  // namespace

// Three racers are spread over the lanes, one free lane between each two. Other counts fill up
// from lane 1, so two racers get lanes 1 and 2, and a sixth has no lane and is not built.
std::vector<int> GameController::LaneTable(size_t racers) {
    if (racers == 3) return {1, 3, 5};
    return {1, 2, 3, 4, 5};
}

// Shuffles by sorting random keys: keys 0.7, 0.2 and 0.9 for slots 0, 1 and 2 release 1, then 0,
// then 2. RELEASE_SLOTS must cover the whole field, or the opponents beyond it would stay
// inactive.
std::vector<int> GameController::ReleaseOrder() {
    std::vector<std::pair<float, int>> keyed;
    for (int i = 0; i < RELEASE_SLOTS; ++i) keyed.emplace_back(Random::Range(0.f, 1.f), i);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> order;
    for (const auto& [key, index] : keyed) order.push_back(index);
    return order;
}

void GameController::Awake() {
    GetWorld().onFixedStep.Add(*this, &GameController::OnFixedStep);
    // Tells OnDestroy that there is a subscription to take back.
    isSubscribedToSteps = true;
}

void GameController::Start() {
    if (UIController* hud = Wiring::Required(ui, OWNER, "ui")) {
        hud->isPaidRace = IsPaid();
        hud->onPlayerCrashed.Add(*this, &GameController::RemovePauseHandler);
    }
    StartSequence(Opening());
}

void GameController::OnDestroy() {
    if (UIController* hud = ui.Get()) hud->onPlayerCrashed.Remove(*this, &GameController::RemovePauseHandler);
    RemovePauseHandler();
    UnsubscribeCrash();
    if (isSubscribedToSteps) GetWorld().onFixedStep.Remove(*this, &GameController::OnFixedStep);
    isSubscribedToSteps = false;
}

// Prepares everything around the bikes while SetupBikes, started as its own sequence, goes on
// releasing them. The order matters: the HUD, track and markers below need the bikes list and the
// player that SetupBikes fills in before its first wait.
Sequence GameController::Opening() {
    // With a pause menu the back button pauses from the countdown on (StartCountDown), so it
    // cannot open over the first race's how-to-play popup.
    if (Event<>* back = BackButton(); back && !pauseMenu) {
        back->Add(*this, &GameController::ShowPauseMenu);
        isPauseHandlerAdded = true;
    }
    // Runs up to its first wait now, so every bike exists and the player is known below.
    StartSequence(SetupBikes());
    UIController* hud = Hud();
    RandomLevelCreator* creator = Wiring::Required(levelCreator, OWNER, "levelCreator");
    if (GameObject* playerBike = player.Get(); hud && playerBike) hud->SetPlayerBike(*playerBike);
    if (GameObject* playerBike = player.Get()) {
        if (auto* physics = playerBike->GetComponent<BikePhysics>()) {
            physics->onCrash.Add(*this, &GameController::OnPlayerCrashed);
            // Remembered so that UnsubscribeCrash takes the handler off this same physics
            // component.
            crashWatched = physics;
        }
    }
    // The list already holds the opponents that are still inactive, so nobody has to be added at
    // release.
    if (creator) creator->SetBikes(bikes);
    if (hud) {
        if (PlacementMarker* markers = Wiring::Required(hud->placementMarker, "UIController", "placementMarker")) {
            markers->SetUpMarkers(bikes, player.Get(), creator ? creator->TrackLength() : 0);
        }
    }
    if (FontManager* fonts = FontManager::Instance()) fonts->ChangeCNFont();
    co_await WaitSeconds(OPENING_WAIT_SECONDS);
    // A player who has had the tutorial goes straight to the countdown. Otherwise the in-play
    // lesson comes first in line, then the popup. The popup branch does not start the countdown:
    // the race waits until StartCountDown is called from elsewhere.
    if (isTutorialSkipped || SettingsStore::GetInt(TUTORIAL_KEY, 0) != 0) {
        StartCountDown();
    } else if (FirstJumpLesson* lesson = firstJumpLesson.Get(); lesson && player) {
        // The first race teaches in play; the help pages wait behind the HUD's help button.
        SettingsStore::SetInt(TUTORIAL_KEY, 1);
        // The result is ignored on purpose of flow: a failed write does not hold up the race, it
        // just leaves the flag off the disk.
        static_cast<void>(SettingsStore::Save());
        lesson->Begin(*player.Get());
        StartCountDown();
    } else if (GameObject* popup = Wiring::Required(infoPop, OWNER, "infoPop")) {
        popup->SetActive(true);
        SettingsStore::SetInt(TUTORIAL_KEY, 1);
        // Written now: a player who quits during the first race must not be shown it again.
        static_cast<void>(SettingsStore::Save());
    } else {
        StartCountDown();
    }
}

// Builds all bikes in one go, then releases them one by one with random pauses. A replay supplies
// both its field and its seed, so the bots are seeded as they were in the recorded race.
Sequence GameController::SetupBikes() {
    std::vector<std::shared_ptr<BikeInfo>> racers;
    if (const Replay* replay = playback.get()) {
        racers = replay->MakeLevel().raceInfoList;
        raceSeed = replay->seed;
    } else {
        if (LevelController* levels = LevelController::Instance()) {
            // Comes before the racers are fetched, so the records handed to the builder already
            // carry their cosmetics.
            DealMissingCosmetics(*levels);
            racers = IsTimeTrial() ? levels->TimeTrialLevel(timeTrialTrack).raceInfoList : levels->GetAIInfoForRace();
        }
        raceSeed = Random::NextSeed();
    }
    bikeInfo.clear();
    BikeBuilder* builder = Wiring::Required(bikeBuilder, OWNER, "bikeBuilder");
    // Without a builder there are no bikes, and isBikesSetUp stays false.
    if (!builder) co_return;
    // Must come before the first Build, as each one draws its bot seed from this stream.
    builder->SeedBots(raceSeed);
    const std::vector<int> lanes = LaneTable(racers.size());
    for (size_t i = 0; i < racers.size() && i < lanes.size(); ++i) {
        GameObject& bike = builder->Build(racers[i], lanes[i]);
        // A null record is treated as an opponent: the builder gives it a default bike, which
        // waits for release like the others.
        if (racers[i] && racers[i]->isPlayer) {
            player = bike;
        } else {
            // Neither shown nor simulated until its turn in the release.
            bike.SetActive(false);
        }
        bikes.emplace_back(bike);
        bikeInfo.push_back(racers[i]);
    }
    // Set before the release: the bikes all exist from here on, though most may still be inactive.
    isBikesSetUp = true;
    // Slots without a bike are passed over with no pause; with three bikes, indexes from 3 up are
    // skipped. The player's bike is active already, so its turn just adds a pause.
    for (const int index : ReleaseOrder()) {
        if (index >= static_cast<int>(bikes.size())) continue;
        if (GameObject* bike = bikes[static_cast<size_t>(index)].Get()) bike->SetActive(true);
        co_await WaitSeconds(Random::Range(RELEASE_MIN_SECONDS, RELEASE_MAX_SECONDS));
    }
}

void GameController::DealMissingCosmetics(LevelController& levels) {
    // The level-select screen normally dresses the field; a race started without it still shows bikes.
    bool isOpponentBare = false;
    for (const auto& racer : levels.GetAIInfoForRace()) {
        if (!racer) continue;
        if (racer->isPlayer && !racer->vanity.bike) {
            // A bike already chosen in the settings is kept and copied to the record below; the
            // saved selection is looked up just when there is none.
            if (!VanitySettings::Instance().GetPlayerVanity().bike) {
                const auto& catalogue = VanitySettings::Instance().LoadBikes(false);
                const int selected = SaveSystem::Instance().GetState().SELECTED_BIKE;
                if (!catalogue.empty()) {
                    // Clamped to the catalogue: with six bikes, a saved -1 becomes 0 and 9 becomes
                    // 5. The check for an empty catalogue has to come first, because size() - 1
                    // would wrap around at zero.
                    const size_t index = std::min(static_cast<size_t>(std::max(selected, 0)), catalogue.size() - 1);
                    VanitySettings::Instance().UpdatePlayerVanityBike(catalogue[index]);
                }
            }
            levels.UpdatePlayerVanity(VanitySettings::Instance().GetPlayerVanity());
        }
        if (!racer->isPlayer && !racer->vanity.bike) isOpponentBare = true;
    }
    // One bare opponent is enough for the call, and it is made once, after the loop, however many
    // there are.
    if (isOpponentBare) VanitySettings::Instance().CreateRandomAIVanity();
}

void GameController::StartCountDown() {
    // Opening and outside callers can both get here. A second pass would subscribe StartRace again
    // and restart the HUD's countdown.
    if (isCountdownStarted) return;
    isCountdownStarted = true;
    if (GameObject* popup = infoPop.Get()) {
        // The how-to-play popup closes as popups do; a bare panel just goes.
        if (auto* info = popup->GetComponent<InfoPopup>()) {
            info->Close();
        } else {
            popup->SetActive(false);
        }
    }
    if (PauseMenu* menu = pauseMenu.Get()) {
        menu->ArmBackButton();
        // The flag stands for the armed menu as well as for a handler on the back button, so
        // RemovePauseHandler knows there is something to undo.
        isPauseHandlerAdded = true;
    }
    UIController* hud = Hud();
    // With no HUD there is no countdown to wait for, so the race starts at once and the
    // preparation below is skipped.
    if (!hud) {
        StartRace();
        return;
    }
    // Subscribed before the countdown starts, so its end cannot be missed.
    hud->onCountdownOver.Add(*this, &GameController::StartRace);
    hud->StartCountDown();
    // Every label and picture the race may show, made before it starts rather than in a jump.
    for (const Ref<GameObject>& bike : bikes) {
        if (GameObject* shown = bike.Get()) {
            if (auto* appearance = shown->GetComponent<BikeAppearance>()) appearance->PrepareFrames();
        }
    }
    static constexpr std::string_view RACE_ART[] = {"fx/", "track/", "backdrop/", "hud/stamp_flip_",
                                                    "hud/praise_banner"};
    ScenePreparation::PrepareScene(Object().GetScene(), RACE_ART);
}

// Opens the race once, however often it is called. Drivers are switched on for all bikes,
// including any still waiting for release, and the clock begins at zero with the next physics
// step.
void GameController::StartRace() {
    if (raceStarted) return;
    raceSteps = 0;
    isStepPending = false;
    raceStarted = true;
    ScenePreparation::FinishPreparation();
    RaceSounds& sound = RaceSounds::Current();
    sound.OnGameMusic();
    for (const Ref<GameObject>& bike : bikes) {
        if (const GameObject* shown = bike.Get()) {
            if (IBikeInput* input = InputOf(*shown)) input->SetActive(true);
        }
    }
    sound.OnBikeStart();
    if (FirstJumpLesson* lesson = firstJumpLesson.Get()) lesson->OnRaceStarted();
    if (const GameObject* playerBike = player.Get()) {
        if (auto* score = playerBike->GetComponent<PlayerScore>()) score->SetRewardBox(false);
    }
}

// Closes the last step of the frame first, so the placement shown comes after any finish in that
// step.
void GameController::Update() {
    if (!raceStarted) return;
    // The frame's last step has not been looked at yet.
    FinishPendingStep();
    if (UIController* hud = Hud()) hud->UpdatePlacement(bikes, player.Get());
}

// Multiplies the step count instead of adding up frame times, so rounding does not pile up: 500
// steps of 0.02 s are 10 s.
float GameController::RaceTime() const { return static_cast<float>(static_cast<double>(raceSteps) * GetTime().fixedDeltaTime); }

void GameController::OnFixedStep() {
    if (!IsActiveAndEnabled()) return;
    // Runs before the positions are overwritten: where the bikes stand now is the end of the
    // previous step, and stepStartX still holds its beginning.
    FinishPendingStep();
    if (!raceStarted) return;
    stepStartX.resize(bikes.size());
    for (size_t i = 0; i < bikes.size(); ++i) {
        const GameObject* bike = bikes[i].Get();
        stepStartX[i] = bike ? bike->GetTransform().Position().x : 0.f;
    }
    isStepPending = true;
}

// Called from both OnFixedStep and Update; clearing the flag first makes sure each step is counted
// once. raceSteps goes up before CheckForWinners, which takes raceSteps - 1 as the start of the
// step, and listeners hear of the step after its finishers are placed.
void GameController::FinishPendingStep() {
    if (!isStepPending) return;
    isStepPending = false;
    ++raceSteps;
    CheckForWinners();
    onRaceStep(raceSteps);
}

namespace {

// Reduced motion, as the screens' confetti: a third of the paper, flying the same arcs in slow
// motion. The goal and its launchers are made for this race alone, so nothing carries over.
void CalmConfetti(ParticleSystem& canon) {
    constexpr int share = static_cast<int>(ConfettiRain::CALM_SHARE);
    constexpr float slower = ConfettiRain::CALM_SLOWER;
    // Integer division could leave nothing: with a share of 3, a burst of 2 would become 0, so at
    // least one piece is kept.
    canon.burstCount = std::max(1, canon.burstCount / share);
    canon.emissionRate /= static_cast<float>(share);
    canon.speed /= slower;
    // Gravity falls with the square to keep the arcs the same. Slowed by 2, a piece has half the
    // speed, a quarter of the gravity and twice the lifetime, so v * t and g * t * t / 2 come out
    // as before.
    canon.gravity /= slower * slower;
    canon.lifetimeSeconds *= slower;
}

}  // namespace

// Looks up the finish line and gathers the particle systems below every active object tagged
// "Confetti". Without a goal it changes nothing and can be called again.
void GameController::FindGoal() {
    GameObject* goal = GetWorld().FindWithTag("Goal");
    if (!goal) return;
    goalPosition = goal->GetTransform().Position();
    std::vector<GameObject*> launchers;
    for (const auto& root : GetWorld().ActiveScene().Roots()) CollectTagged(*root, "Confetti", launchers);
    for (GameObject* launcher : launchers) {
        std::vector<ParticleSystem*> systems;
        launcher->GetComponentsInChildren(systems);
        for (ParticleSystem* system : systems) confettiCanons.emplace_back(system);
    }
}

void GameController::CheckForWinners() {
    // A zero position means the goal has not been found yet, so the search repeats each step until
    // it is. The goal must therefore not stand exactly at the origin.
    if (goalPosition == Vec3{}) {
        FindGoal();
        if (goalPosition == Vec3{}) return;
    }
    const double step = GetTime().fixedDeltaTime;
    // raceSteps already includes the step being judged: at 500 steps of 0.02 s it began at 499 *
    // 0.02 = 9.98 s.
    const double stepStart = static_cast<double>(raceSteps > 0 ? raceSteps - 1 : 0) * step;
    struct Crossing {
        size_t index;
        double time;
    };
    std::vector<Crossing> crossings;
    for (size_t i = 0; i < bikes.size() && i < bikeInfo.size(); ++i) {
        const GameObject* bike = bikes[i].Get();
        const std::shared_ptr<BikeInfo>& info = bikeInfo[i];
        if (!bike || !info) continue;
        const float x = bike->GetTransform().Position().x;
        // Strictly beyond the line: a bike exactly on it has not finished.
        if (!(x > goalPosition.x)) continue;
        // Finishers are recognised by their BikeInfo pointer, so every racer needs a record of its
        // own.
        if (std::find(winners.begin(), winners.end(), info) != winners.end()) continue;
        // Where in the step the line was crossed, the bike moving evenly through the step.
        const float startX = i < stepStartX.size() ? stepStartX[i] : x;
        double fraction = 0;
        if (startX < goalPosition.x && x > startX) {
            // Going from 990 to 1010 over a line at 1000 gives a fraction of 0.5, so a step that
            // began at 9.98 s and lasts 0.02 s puts the finish at 9.99 s. Bikes that finish within
            // the same step can thus still be told apart.
            fraction = std::clamp(static_cast<double>(goalPosition.x - startX) / static_cast<double>(x - startX), 0.0, 1.0);
        }
        crossings.push_back({i, stepStart + fraction * step});
    }
    // By the moment of crossing; bikes that crossed at the same moment share the place.
    std::stable_sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.time < b.time; });
    for (const Crossing& crossing : crossings) {
        int placement = static_cast<int>(winners.size()) + 1;
        // A tie takes the place of the bike before it, and the next one counts everybody ahead:
        // times of 9.99, 9.99 and 10.01 give places 1, 1 and 3.
        if (!finishTimes.empty() && finishTimes.back() == crossing.time) placement = placements.back();
        PlaceFinisher(crossing.index, crossing.time, placement);
    }
}

// Records one finisher and sets off all that follows from it. The caller has checked that the bike
// and its record exist, and calls this in order of finish, which the tie check relies on.
void GameController::PlaceFinisher(size_t index, double time, int placement) {
    GameObject* bike = bikes[index].Get();
    const std::shared_ptr<BikeInfo>& info = bikeInfo[index];
    // Read before the lists grow. It differs from isWinner: two bikes tied for first both
    // celebrate, but the confetti fires once.
    const bool isFirstIn = winners.empty();
    winners.push_back(info);
    finishTimes.push_back(time);
    placements.push_back(placement);
    const bool isWinner = placement == 1;
    const bool isPlayer = bike == player.Get();
    if (isFirstIn) {
        const bool isCalm = PlayerSettings::IsReducedMotion();
        for (const Ref<ParticleSystem>& canon : confettiCanons) {
            ParticleSystem* system = canon.Get();
            if (!system) continue;
            // CalmConfetti changes the systems in place, so it must not run twice; being inside
            // the first-finisher branch sees to that.
            if (isCalm) CalmConfetti(*system);
            system->Play();
        }
    }
    if (UIController* hud = Hud()) hud->AddBikeToWinnerList(*info, static_cast<float>(time), placement, isPlayer);
    if (isPlayer) {
        isPlayerFinished = true;
        CalculateRewards(*info, placement);
    }
    auto* physics = bike->GetComponent<BikePhysics>();
    if (!physics || physics->IsGrounded()) {
        OnFinisherLanded(*bike, isWinner);
    } else {
        // In the air the bike keeps its control until it touches down, so it can still land well.
        Ref<GameObject> finisher(bike);
        // The listener has to know its own id to remove itself, but Add returns the id after the
        // lambda is made. The shared holder is captured empty and filled in by the assignment.
        auto listener = std::make_shared<ListenerId>(0);
        Ref<GameController> self(this);
        *listener = physics->onLanding.Add([self, finisher, isWinner, listener](float, float, float) {
            GameObject* landed = finisher.Get();
            if (!landed) return;
            // Taken off at the first touchdown, so later hops do not run the finish again.
            if (auto* landedPhysics = landed->GetComponent<BikePhysics>()) landedPhysics->onLanding.Remove(*listener);
            if (self) self->OnFinisherLanded(*landed, isWinner);
        });
    }
    // A crashed bike that slides over the line is placed without the finish sounds. The cheer gets
    // true for places 1 and 2.
    if (isPlayer && (!physics || !physics->IsCrashed())) {
        RaceSounds::Current().OnFinishRace();
        RaceSounds::Current().OnCrowdCheer(placement <= 2);
    }
    onBikeFinished(placement);
}

// Takes control away from every finisher, but plays the win animation just for a first place.
void GameController::OnFinisherLanded(GameObject& bike, bool isFirst) {
    if (IBikeInput* input = InputOf(bike)) input->SetActive(false);
    if (!isFirst) return;
    if (auto* animator = bike.GetComponentInChildren<BikeSpriteAnimator>(true)) animator->OnWinRace();
}

// Runs when the player crosses the line, which may be in mid-air. It shows the race's coins with
// the class bonus, ends pausing and reports the place to the championship.
void GameController::CalculateRewards(const BikeInfo&, int placement) {
    if (!IsPaid()) {
        // A replay pays nothing and leaves the championship where it is.
        RemovePauseHandler();
        return;
    }
    const GameObject* playerBike = player.Get();
    const auto* score = playerBike ? playerBike->GetComponent<PlayerScore>() : nullptr;
    const int coinsFromRace = score ? score->GetCoins() : 0;
    const float ccMultiplier = Wallet::ClassBonusFactor(SaveSystem::Instance().GetState().BIKE_UPGRADE_LEVEL);
    if (UIController* hud = Hud()) hud->AddCoinsToWinnerList(coinsFromRace, ccMultiplier);
    RemovePauseHandler();
    // A crashed bike that slides over the line: its loss is counted already, unless it came in first.
    if (isCrashCounted && placement != 1) return;
    // A player who crashed and still came in first gets here a second time: the loss was reported
    // at the crash, and place 1 follows now.
    if (LevelController* levels = LevelController::Instance()) levels->LevelOver(placement);
}

void GameController::OnPlayerCrashed(bool, int) {
    // Dropped at the first crash, so one race cannot count several losses. A crash after the
    // finish changes nothing.
    UnsubscribeCrash();
    if (isPlayerFinished || !IsPaid()) return;
    // Counted as a loss, so a track the player keeps crashing on eases as one lost in the ordinary way.
    isCrashCounted = true;
    // Reported as last place: 5 in a field of five.
    if (LevelController* levels = LevelController::Instance()) levels->LevelOver(static_cast<int>(bikes.size()));
}

void GameController::UnsubscribeCrash() {
    if (BikePhysics* physics = crashWatched.Get()) physics->onCrash.Remove(*this, &GameController::OnPlayerCrashed);
    // Cleared so that the call from OnDestroy after a crash finds nothing left to remove.
    crashWatched.Reset();
}

void GameController::BackToMenu() {
    if (SceneChanger* changer = SceneChanger::Instance()) changer->LoadSceneAsync("MainMenu", true);
}

// Without a pause menu, the back button leads to the HUD's way out to the menu instead.
void GameController::ShowPauseMenu() {
    if (PauseMenu* menu = pauseMenu.Get()) {
        menu->Show();
    } else if (UIController* hud = Hud()) {
        hud->GoToMenu();
    }
}

UIController* GameController::Hud() const { return Wiring::Required(ui, OWNER, "ui"); }

// Ends pausing when the player crashes or finishes, or when this object is destroyed. Whichever
// comes first does the work, and the flag turns the later calls into no-ops.
void GameController::RemovePauseHandler() {
    if (!isPauseHandlerAdded) return;
    isPauseHandlerAdded = false;
    if (PauseMenu* menu = pauseMenu.Get()) menu->EndPausing();
    if (Event<>* back = BackButton()) back->Remove(*this, &GameController::ShowPauseMenu);
}
