#pragma once

#include "ads/RemoteConfig.hpp"
#include "career/AICreator.hpp"
#include "career/LevelController.hpp"
#include "career/SaveSystem.hpp"
#include "career/VanitySettings.hpp"
#include "career/Wallet.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/input/InputState.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "race/RaceSession.hpp"

// Everything the game keeps between scenes, put back as a fresh start finds it: the save in
// memory, the settings, the wallet's pending award, the championship's tables, the bike catalogue
// with what it has unlocked, the opponent model's table, the remote values, the
// registered scenes, the wiring reports and a race the next race scene was told to be (a playback
// or a time trial). A test that runs the game's scenes calls it first, so what an earlier test in
// the same process left behind cannot change what it sees.
inline void ResetGameStateForTests() {
    SaveSystem::ResetForTests();
    SettingsStore::ResetForTests();
    LevelController::ResetForTests();
    VanitySettings::ResetForTests();
    AICreator::ResetForTests();
    Wallet::ResetForTests();
    RemoteConfig::ResetForTests();
    Scenes::ResetForTests();
    Wiring::ResetReportsForTests();
    Input::Reset();
    static_cast<void>(RaceSession::TakePlayback());
    static_cast<void>(RaceSession::TakeTimeTrial());
}
