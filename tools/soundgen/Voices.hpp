#pragma once

#include <cstdint>
#include <vector>

// The instruments: each renders one note or hit as mono samples at 44.1 kHz, including its release.
namespace Voices {

[[nodiscard]] float Hz(float midiNote);

[[nodiscard]] std::vector<float> Kick(float velocity);
[[nodiscard]] std::vector<float> Snare(float velocity, uint64_t seed);
[[nodiscard]] std::vector<float> Hat(float velocity, bool isOpen, uint64_t seed);
[[nodiscard]] std::vector<float> Clap(float velocity, uint64_t seed);
// A saw through a low-pass whose opening follows the note's start; `brightness` 0..1.
[[nodiscard]] std::vector<float> Bass(float midiNote, float seconds, float velocity, float brightness);
// A plucked string (Karplus-Strong).
[[nodiscard]] std::vector<float> Pluck(float midiNote, float velocity, float decaySeconds, uint64_t seed);
// One detuned saw voice of a soft pad; several at different detunes and pans make the chord wide.
[[nodiscard]] std::vector<float> Pad(float midiNote, float seconds, float velocity, float detuneCents, float cutoff);
// A two-operator electric piano.
[[nodiscard]] std::vector<float> Keys(float midiNote, float seconds, float velocity);
// A pulse lead with delayed vibrato.
[[nodiscard]] std::vector<float> Lead(float midiNote, float seconds, float velocity, float cutoff);
// A frequency-modulated bell; `ratio` 2 rings bright and harmonic, 3.5 metallic.
[[nodiscard]] std::vector<float> Bell(float midiNote, float seconds, float velocity, float ratio, float index);

}  // namespace Voices
