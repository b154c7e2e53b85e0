/*
 * Compares the window's focus with whether the music is held on each update and acts when they
 * disagree with the wanted state: the pause menu opens if it can, and both music sources halt or
 * resume.
 */
#include "screens/FocusPause.hpp"

#include "audio/SoundManager.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/input/InputState.hpp"
#include "screens/PauseMenu.hpp"

void FocusPause::Update() {
    const bool isFocused = Input::Current().isWindowFocused;
    // Equal values mean a change: unfocused and not yet held, or focused and still held.
    if (isFocused != isMusicHeld) return;
    if (!isFocused) {
        if (PauseMenu* menu = pauseMenu.Get(); menu && menu->CanPause()) menu->Show();
    }
    HoldMusic(!isFocused);
}

void FocusPause::OnDestroy() {
    // The next screen starts its own music; a held piece must not stay held behind it.
    if (isMusicHeld) HoldMusic(false);
}

void FocusPause::HoldMusic(bool isHeld) {
    isMusicHeld = isHeld;
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    for (AudioSource* music : {sound->MusicSource(), sound->PreraceMusicSource()}) {
        if (!music) continue;
        if (isHeld && music->IsPlaying()) {
            music->Pause();
        } else if (!isHeld && music->IsPaused()) {
            music->UnPause();
        }
    }
}
