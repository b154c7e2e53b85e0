/*
 * Reads each setting from the store on every call, with no cached copy, and saves the store on
 * every change. Setters then push the value to whatever holds its own copy: volume listeners
 * through an event, canvases and labels through their text scale, the input through its binding.
 * Reduced motion has no such push, so its readers must ask again.
 */
#include "base/PlayerSettings.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/input/InputState.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/ui/Canvas.hpp"

namespace PlayerSettings {

namespace {

// A missing key means full volume; a stored 14 reads as 10 and a stored -3 as 0.
int Steps(std::string_view key) { return std::clamp(SettingsStore::GetInt(key, VOLUME_STEPS), 0, VOLUME_STEPS); }

void Store(std::string_view key, int value) {
    SettingsStore::SetInt(key, value);
    // Kept at once: a setting is the player's even if the game is closed the next moment.
    static_cast<void>(SettingsStore::Save());
}

void ApplyVolumes() { VolumesChanged().Invoke(); }

}  // namespace

Event<>& VolumesChanged() {
    static Event<> event;
    return event;
}

float GainOf(int steps) {
    // Step 5 is a share of 0.5 and a gain of 0.25; the ends stay exactly 0 and 1.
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

bool IsLargerText() { return SettingsStore::GetInt(LARGER_TEXT_KEY, 0) != 0; }

void SetLargerText(bool isLarger) {
    Store(LARGER_TEXT_KEY, isLarger ? 1 : 0);
    // With no current world the setting is only stored.
    if (World* world = World::Current()) {
        for (Canvas* canvas : world->FindObjectsOfType<Canvas>(true)) canvas->textScale = TextScale();
        for (TextRenderer* label : world->FindObjectsOfType<TextRenderer>(true)) {
            // Labels that never went through FollowTextScale keep their size.
            if (label->followsTextScale) label->textScale = TextScale();
        }
    }
}

void FollowTextScale(TextRenderer& label) {
    label.followsTextScale = true;
    label.textScale = TextScale();
}

float TextScale() { return IsLargerText() ? LARGER_TEXT_SCALE : 1.f; }

std::string ButtonKey() { return SettingsStore::GetString(BUTTON_KEY_KEY); }

// Any stored value below -1 reads as -1, so there is a single value for no button.
int ButtonGamepad() { return std::max(-1, SettingsStore::GetInt(BUTTON_GAMEPAD_KEY, -1)); }

void SetButtonKey(std::string_view keyName) {
    SettingsStore::SetString(BUTTON_KEY_KEY, keyName);
    static_cast<void>(SettingsStore::Save());
    // The binding is read back from the store, so this must follow the write.
    ApplyButtonBinding();
}

void SetButtonGamepad(int button) {
    Store(BUTTON_GAMEPAD_KEY, std::max(-1, button));
    ApplyButtonBinding();
}

void ApplyButtonBinding() {
    Input::SetBoundKey(ButtonKey());
    Input::SetBoundGamepadButton(ButtonGamepad());
}

}  // namespace PlayerSettings
