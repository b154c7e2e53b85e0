/*
 * Passes the race's sound requests on to the same-named methods of the SoundManager. The manager
 * is looked up through a Ref on each call, so a request that comes after it is gone does nothing.
 * SoundManager::Start creates the bridge and sets it as the current RaceSounds, and
 * SoundManager::OnDestroy takes it out again. Vibration requests go to Vibrator instead.
 */
#include "audio/RaceSoundBridge.hpp"

#include "audio/SoundManager.hpp"
#include "audio/Vibrator.hpp"

// The bridge does not own the manager: the manager owns the bridge, through raceSounds.
RaceSoundBridge::RaceSoundBridge(SoundManager& manager) : target(manager) {}

void RaceSoundBridge::OnSpeedBoost() {
    if (SoundManager* manager = target.Get()) manager->OnSpeedBoost();
}

void RaceSoundBridge::OnCoinEject() {
    if (SoundManager* manager = target.Get()) manager->OnCoinEject();
}

void RaceSoundBridge::OnCoinPickup() {
    if (SoundManager* manager = target.Get()) manager->OnCoinPickup();
}

void RaceSoundBridge::OnCrash() {
    if (SoundManager* manager = target.Get()) manager->OnCrash();
}

// Expected once per frame while riding, because the manager adds one frame's time to its fade
// clock at each call.
void RaceSoundBridge::OnBikeDrive(float volume, bool isGrounded, bool isInputDown, bool isCrashed) {
    if (SoundManager* manager = target.Get()) manager->OnBikeDrive(volume, isGrounded, isInputDown, isCrashed);
}

// Vibration needs no manager, so it still works once the target is gone.
void RaceSoundBridge::VibrateMedium() { Vibrator::VibrateMedium(); }

void RaceSoundBridge::VibrateHeavy() { Vibrator::VibrateHeavy(); }

void RaceSoundBridge::OnPreraceMusic() {
    if (SoundManager* manager = target.Get()) manager->OnPreraceMusic();
}

void RaceSoundBridge::OnCountDown() {
    if (SoundManager* manager = target.Get()) manager->OnCountDown();
}

void RaceSoundBridge::OnGameMusic() {
    if (SoundManager* manager = target.Get()) manager->OnGameMusic();
}

void RaceSoundBridge::OnBikeStart() {
    if (SoundManager* manager = target.Get()) manager->OnBikeStart();
}

void RaceSoundBridge::OnLanding() {
    if (SoundManager* manager = target.Get()) manager->OnLanding();
}

void RaceSoundBridge::OnUIShoutout() {
    if (SoundManager* manager = target.Get()) manager->OnUIShoutout();
}

void RaceSoundBridge::OnFinishRace() {
    if (SoundManager* manager = target.Get()) manager->OnFinishRace();
}

void RaceSoundBridge::OnShowWinnerList() {
    if (SoundManager* manager = target.Get()) manager->OnShowWinnerList();
}

void RaceSoundBridge::OnWinnerListPlayerAppear() {
    if (SoundManager* manager = target.Get()) manager->OnWinnerListPlayerAppear();
}

void RaceSoundBridge::OnHideWinnerList() {
    if (SoundManager* manager = target.Get()) manager->OnHideWinnerList();
}

void RaceSoundBridge::StopAllAudio() {
    if (SoundManager* manager = target.Get()) manager->StopAllAudio();
}

void RaceSoundBridge::OnCrowdCheer(bool isBig) {
    if (SoundManager* manager = target.Get()) manager->OnCrowdCheer(isBig);
}
