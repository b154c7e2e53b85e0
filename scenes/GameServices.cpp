/*
 * Brings up what the game keeps for the whole run: plain services held by the service registry,
 * and components on objects that scene loads leave alone. Start makes both kinds in a fixed order,
 * with the plain ones first because the components may ask for them as they start. ResetForTests
 * drops and remakes only the plain kind; components belong to a world and come back with the next
 * Start.
 */
#include "scenes/GameServices.hpp"

#include "ads/InterstitialPacing.hpp"
#include "ads/RemoteConfig.hpp"
#include "audio/SoundManager.hpp"
#include "career/LevelController.hpp"
#include "career/SaveSystem.hpp"
#include "career/VanitySettings.hpp"
#include "data/AssetCache.hpp"
#include "base/Services.hpp"
#include "career/Wallet.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TypeName.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputState.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "race/RaceSession.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/SceneKit.hpp"
#include "base/AndroidBackButton.hpp"
#include "base/FontManager.hpp"
#include "base/SceneChanger.hpp"
#include "screens/ScreenSwitches.hpp"
#include "track/EnvironmentDecider.hpp"

#include <string>

namespace {

// A service already in the world is kept, so calling Start again on the same world adds no second
// copy.
template <class T>
void Make(World& world) {
    if (world.FindObjectOfType<T>()) return;
    GameObject& object = world.CreateObject(std::string(TypeName<T>()) + " (Service)");
    world.DontDestroyOnLoad(object);
    object.AddComponent<T>();
}

}  // namespace

void GameServices::MakeRunServices() {
    Services::Make<RemoteConfig>();
    Services::Make<TuningRecords>();
    Services::Make<SaveSystem>();
    Services::Make<Wallet>();
    Services::Make<VanitySettings>();
    Services::Make<RaceSession>();
    Services::Make<EnvironmentSequence>();
    Services::Make<ScreenSwitches>();
    Services::Make<GameSceneOptions>();
}

void GameServices::Start(World& world) {
    MakeRunServices();
    Make<FontManager>(world);
    Make<SoundManager>(world);
    Make<AndroidBackButton>(world);
    // The changer comes as a whole object built in the active scene, so it can't go through Make.
    if (!world.FindObjectOfType<SceneChanger>()) world.DontDestroyOnLoad(SceneKit::MakeSceneChanger(world.ActiveScene()));
    Make<LevelController>(world);
    Make<InterstitialPacing>(world);
}

void GameServices::ResetForTests() {
    // MakeRunServices skips services that exist, so without the drop old values would survive.
    Services::DropAll();
    MakeRunServices();
    SettingsStore::ResetForTests();
    Scenes::ResetForTests();
    Wiring::ResetReportsForTests();
    Input::Reset();
}
