#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.hpp"

class TextRenderer;

// The player's comfort settings, kept in the settings store: the music and effects volumes (in
// steps of a tenth), reduced motion (no camera shake, no flashes on the bike, calmer confetti)
// and larger text. Read where they take effect, so a change applies from the next frame on.
namespace PlayerSettings {

inline constexpr std::string_view MUSIC_VOLUME_KEY = "MusicVolume";
inline constexpr std::string_view EFFECTS_VOLUME_KEY = "EffectsVolume";
inline constexpr std::string_view REDUCED_MOTION_KEY = "ReducedMotion";
inline constexpr std::string_view LARGER_TEXT_KEY = "LargerText";
inline constexpr std::string_view BUTTON_KEY_KEY = "ButtonKey";
inline constexpr std::string_view BUTTON_GAMEPAD_KEY = "ButtonGamepad";
inline constexpr int VOLUME_STEPS = 10;
// How much larger texts are drawn with larger text on, where their boxes have room.
inline constexpr float LARGER_TEXT_SCALE = 1.3f;

// The gain of a volume step: squared, so each step sounds about as much quieter as the last.
[[nodiscard]] float GainOf(int steps);
// 0..VOLUME_STEPS; a stored value outside that is held to it.
[[nodiscard]] int MusicVolumeSteps();
[[nodiscard]] int EffectsVolumeSteps();
void SetMusicVolumeSteps(int steps);
void SetEffectsVolumeSteps(int steps);
// Raised after either volume changed; the sound manager applies them to its mix.
[[nodiscard]] Event<>& VolumesChanged();
[[nodiscard]] bool IsReducedMotion();
void SetReducedMotion(bool isReduced);
[[nodiscard]] bool IsLargerText();
// Also sets every canvas of the world, hidden ones included, so the screen showing changes at once.
void SetLargerText(bool isLarger);
// What a canvas's texts are scaled by: LARGER_TEXT_SCALE with larger text on, else 1.
[[nodiscard]] float TextScale();
// A label drawn in the race world that grows with larger text too, now and whenever it is switched.
void FollowTextScale(TextRenderer& label);

// The player's own key (a platform key name, empty for none) and gamepad button (-1 for none)
// for the game's button, besides Space, Up, a click or touch and gamepad A.
[[nodiscard]] std::string ButtonKey();
[[nodiscard]] int ButtonGamepad();
void SetButtonKey(std::string_view keyName);
void SetButtonGamepad(int button);
// Hands the kept key and button to the input.
void ApplyButtonBinding();

}  // namespace PlayerSettings
