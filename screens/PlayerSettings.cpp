/*
 * Keeps the player's settings as integers in SettingsStore: getters read the store on each call,
 * and setters write and save before returning. The volume setters then have the SoundManager, if
 * there is one, apply the change.
 */
#include "screens/PlayerSettings.hpp"

#include <algorithm>

#include "audio/SoundManager.hpp"
#include "engine/platform/SettingsStore.hpp"

namespace PlayerSettings {

namespace {

// A key not stored yet reads as full volume, and a stored number out of range is pulled back into
// it.
int Steps(std::string_view key) { return std::clamp(SettingsStore::GetInt(key, VOLUME_STEPS), 0, VOLUME_STEPS); }

void Store(std::string_view key, int value) {
    SettingsStore::SetInt(key, value);
    // Kept at once: a setting is the player's even if the game is closed the next moment.
    static_cast<void>(SettingsStore::Save());
}

void ApplyVolumes() {
    if (SoundManager* sound = SoundManager::Instance()) sound->ApplyPlayerVolumes();
}

}  // namespace

// The share is squared, so half of the steps gives 0.5 * 0.5 = 0.25 of the full gain.
float GainOf(int steps) {
    const float share = static_cast<float>(std::clamp(steps, 0, VOLUME_STEPS)) / static_cast<float>(VOLUME_STEPS);
    return share * share;
}

int MusicVolumeSteps() { return Steps(MUSIC_VOLUME_KEY); }
int EffectsVolumeSteps() { return Steps(EFFECTS_VOLUME_KEY); }

void SetMusicVolumeSteps(int steps) {
    Store(MUSIC_VOLUME_KEY, std::clamp(steps, 0, VOLUME_STEPS));
    ApplyVolumes();
}

void SetEffectsVolumeSteps(int steps) {
    Store(EFFECTS_VOLUME_KEY, std::clamp(steps, 0, VOLUME_STEPS));
    ApplyVolumes();
}

bool IsReducedMotion() { return SettingsStore::GetInt(REDUCED_MOTION_KEY, 0) != 0; }

void SetReducedMotion(bool isReduced) { Store(REDUCED_MOTION_KEY, isReduced ? 1 : 0); }

}  // namespace PlayerSettings
