/*
 * Toggles a cheat panel with the D key and holds the actions for its buttons. The actions edit the
 * wallet, the save state or the championship directly, and those that change progress finish by
 * loading the LevelSelect scene. The permission lives in ScreenSwitches and so is shared by every
 * DebugMenu; it gates the key, not the actions themselves.
 */
#include "screens/DebugMenu.hpp"

#include "screens/ScreenSwitches.hpp"

#include <memory>
#include <string>
#include <typeinfo>

#include "career/LevelController.hpp"
#include "career/LootCrate.hpp"
#include "career/SaveSystem.hpp"
#include "career/VanitySettings.hpp"
#include "career/Wallet.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputState.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"
#include "engine/core/Wiring.hpp"
#include "screens/RewardScreen.hpp"
#include "base/SceneChanger.hpp"

namespace {

constexpr std::string_view OWNER = "DebugMenu";

void LoadMapAtOnce() {
    if (SceneChanger* changer = SceneChanger::Instance()) changer->LoadSceneAsync("LevelSelect", false);
}

}  // namespace

void DebugMenu::SetAllowed(bool isAllowed) { ScreenSwitches::Instance().isDebugMenuAllowed = isAllowed; }

bool DebugMenu::IsAllowed() { return ScreenSwitches::Instance().isDebugMenuAllowed; }

void DebugMenu::Update() {
    if (!IsAllowed() || !Input::Current().WasKeyPressed(Key::D)) return;
    // A D typed into a text field is a letter of it.
    if (InputField::IsAnyFocused()) return;
    if (GameObject* panel = Wiring::Required(container, OWNER, "container")) panel->SetActive(!panel->ActiveSelf());
}

void DebugMenu::GetPoints() {}

void DebugMenu::GetCoins() {
    Wallet::Instance().Bank(CHEAT_COINS);
    if (Text* text = Wiring::Required(coinText, OWNER, "coinText")) text->text = std::to_string(Wallet::Instance().Balance());
    // The callback is optional, and calling an empty std::function would throw.
    if (addRaceCoins) addRaceCoins(CHEAT_COINS);
}

void DebugMenu::UnlockAllBikes() {
    for (const auto& bike : VanitySettings::Instance().LoadBikes(false)) {
        // Null entries are skipped, as are bikes already unlocked.
        if (bike && !bike->unlocked) VanitySettings::Instance().UnlockBike(*bike);
    }
    LoadMapAtOnce();
}

void DebugMenu::ResetData() {
    // The reset comes first, so that anything the following calls read from the save state is
    // already the fresh one.
    SaveSystem::Instance().ResetState();
    if (LevelController* championship = LevelController::Instance()) championship->CreateNewLevel(1);
    static_cast<void>(VanitySettings::Instance().LoadBikes(true));
    LoadMapAtOnce();
}

void DebugMenu::UnlockAllLevels() {
    SaveState& state = SaveSystem::Instance().GetState();
    // `state` is a reference, so the addition changes the live save state, and CreateNewLevel gets
    // the raised number: 5 unlocked tracks become 15.
    state.LEVELS_UNLOCKED += CHEAT_TRACKS;
    if (LevelController* championship = LevelController::Instance()) championship->CreateNewLevel(state.LEVELS_UNLOCKED);
    LoadMapAtOnce();
}

void DebugMenu::WinRace() {
    if (LevelController* championship = LevelController::Instance()) championship->LevelOver(1);
    if (SceneChanger* changer = SceneChanger::Instance()) changer->LoadSceneAsync("LevelSelect", true);
}

// The screen's own reward screen (not one of the video screens built on it) spins a fresh crate.
void DebugMenu::OpenLootCrate() {
    for (RewardScreen* screen : GetWorld().FindObjectsOfType<RewardScreen>(true)) {
        // typeid on the dereferenced pointer gives the object's actual class, so a screen derived
        // from RewardScreen is passed over, where a dynamic_cast would accept it.
        if (typeid(*screen) != typeid(RewardScreen)) continue;
        screen->AwardLootCrate(std::make_shared<LootCrate>(false));
        return;
    }
    Log::Info("This screen has no reward screen to open a crate on.");
}

void DebugMenu::NextCCLevel() {
    SaveState& state = SaveSystem::Instance().GetState();
    state.BIKE_UPGRADE_LEVEL += 1;
    // Records the current track count as the point where this upgrade happened, keeping it in step
    // with the level raised above.
    state.TRACK_AT_CC_UPGRADE = state.LEVELS_UNLOCKED;
    LoadMapAtOnce();
}
