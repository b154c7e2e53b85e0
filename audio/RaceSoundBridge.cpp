/*
 * Forwards race sound cues to the manager's methods of the same name, looking the manager up on
 * each call so that a cue arriving after it is gone does nothing. Vibration requests go straight
 * to Vibrator and do not need the manager at all.
 */
#include "audio/RaceSoundBridge.hpp"

#include "audio/SoundManager.hpp"
#include "audio/Vibrator.hpp"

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

void RaceSoundBridge::OnBikeDrive(float volume, bool isGrounded, bool isInputDown, bool isCrashed) {
    if (SoundManager* manager = target.Get()) manager->OnBikeDrive(volume, isGrounded, isInputDown, isCrashed);
}

void RaceSoundBridge::VibrateMedium() { Vibrator::VibrateMedium(); }

void RaceSoundBridge::VibrateHeavy() { Vibrator::VibrateHeavy(); }
