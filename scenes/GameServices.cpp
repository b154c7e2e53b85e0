#include "scenes/GameServices.hpp"

#include "ads/InterstitialPacing.hpp"
#include "ads/RemoteConfig.hpp"
#include "audio/SoundManager.hpp"
#include "career/AICreator.hpp"
#include "career/LevelController.hpp"
#include "career/LootCrate.hpp"
#include "career/SaveSystem.hpp"
#include "career/ShopSettings.hpp"
#include "career/VanitySettings.hpp"
#include "data/AssetCache.hpp"
#include "data/TuningTables.hpp"
#include "data/VanityLoader.hpp"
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
#include "screens/DebugMenu.hpp"
#include "base/FontManager.hpp"
#include "screens/GarageVideoOffer.hpp"
#include "screens/LevelSelectController.hpp"
#include "screens/PauseMenu.hpp"
#include "base/SceneChanger.hpp"
#include "screens/TimedLootCrate.hpp"
#include "track/EnvironmentDecider.hpp"

#include <string>

namespace {

template <class T>
void Make(World& world) {
    if (world.FindObjectOfType<T>()) return;
    GameObject& object = world.CreateObject(std::string(TypeName<T>()) + " (Service)");
    world.DontDestroyOnLoad(object);
    object.AddComponent<T>();
}

}  // namespace

void GameServices::MakeRunServices() {
    Services::Make<SaveSystem>();
    Services::Make<Wallet>();
    Services::Make<VanitySettings>();
}

void GameServices::Start(World& world) {
    MakeRunServices();
    Make<FontManager>(world);
    Make<SoundManager>(world);
    Make<AndroidBackButton>(world);
    if (!world.FindObjectOfType<SceneChanger>()) world.DontDestroyOnLoad(SceneKit::MakeSceneChanger(world.ActiveScene()));
    Make<LevelController>(world);
    Make<InterstitialPacing>(world);
}

void GameServices::ResetForTests() {
    Services::DropAll();
    // The tables the save is checked against and the bike list the catalogue is made from.
    TuningTables::ResetForTests();
    AssetCache<VanityLoader>::Reset();
    MakeRunServices();
    SettingsStore::ResetForTests();
    LevelController::ResetForTests();
    AICreator::ResetForTests();
    LootCrate::ResetForTests();
    ShopSettings::ResetForTests();
    RemoteConfig::ResetForTests();
    Scenes::ResetForTests();
    Wiring::ResetReportsForTests();
    Input::Reset();
    EnvironmentDecider::ResetEnvSequence();
    static_cast<void>(RaceSession::TakePlayback());
    static_cast<void>(RaceSession::TakeTimeTrial());
    static_cast<void>(PauseMenu::TakeReopenRequest());
    GameScene::SetAutoplay(false);
    DebugMenu::SetAllowed(false);
    GarageVideoOffer::SetProvider({});
    LevelSelectController::ClearRatePageForTests();
    TimedLootCrate::SetClockForTests({});
}
