#include "screens/LevelSelectPlaceholder.hpp"

#include <fmt/format.h>

#include "career/CCUtil.hpp"
#include "career/LevelController.hpp"
#include "career/SaveSystem.hpp"
#include "engine/platform/Translations.hpp"
#include "engine/ui/Text.hpp"
#include "screens/AndroidBackButton.hpp"
#include "screens/SceneChanger.hpp"
#include "screens/ScreenSounds.hpp"

namespace {

// The championship's current track, made anew once the newest one has been won.
LevelInfo* NewestTrack() {
    LevelController* championship = LevelController::Instance();
    if (!championship) return nullptr;
    const SaveState& state = SaveSystem::GetState();
    // Comparing the index keeps a track that already matches: with track 3 current and 4 unlocked,
    // track 4 is made, while 4 against 4 changes nothing.
    if (championship->GetCurrentLevel().index != state.LEVELS_UNLOCKED) championship->CreateNewLevel(state.LEVELS_UNLOCKED);
    return &championship->GetCurrentLevel();
}

}  // namespace

void LevelSelectPlaceholder::Start() {
    // Back from a race the race music would play on.
    ScreenSounds::MenuMusic()();
    if (Text* label = trackLabel.Get()) {
        const SaveState& state = SaveSystem::GetState();
        const LevelInfo* track = NewestTrack();
        // Without a championship the pointer is null, and the ordinary track wording is used.
        const bool isFinals = track && track->levelType == LevelType::FINALS;
        const int number = state.LEVELS_UNLOCKED;
        const std::string trackName = isFinals ? Translations::Format("FINALS_TRACK_NUMBER", number)
                                               : Translations::Format("TRACK_NUMBER", number);
        label->text = fmt::format("{}  -  {}\n{}", trackName, CCUtil::ConvertUpgradeLevelToCC(state.BIKE_UPGRADE_LEVEL),
                                  Translations::Format("COINS_AMOUNT", state.PLAYER_COINS));
    }
    if (AndroidBackButton* back = AndroidBackButton::Instance())
        back->OnAndroidBackbutton.Add(*this, &LevelSelectPlaceholder::BackToMenu);
}

// The service may already be gone while the application quits.
void LevelSelectPlaceholder::OnDestroy() {
    if (AndroidBackButton* back = AndroidBackButton::Instance())
        back->OnAndroidBackbutton.Remove(*this, &LevelSelectPlaceholder::BackToMenu);
}

void LevelSelectPlaceholder::BackToMenu() {
    if (SceneChanger* changer = SceneChanger::Instance()) changer->LoadSceneAsync("MainMenu", true);
}

void LevelSelectPlaceholder::StartRace() {
    ScreenSounds::MenuClick()();
    // Called for its effect, not its result: Start readies the track just when a label exists, so
    // the race cannot rely on that.
    NewestTrack();
    ScreenSounds::MenuMusicFade()();
    SaveSystem::SaveStateToDisk();
    if (SceneChanger* changer = SceneChanger::Instance()) changer->LoadSceneAsync("Game", true);
}
