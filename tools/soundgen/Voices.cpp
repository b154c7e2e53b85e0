/*
 * Renders each note or drum hit by sizing a buffer for its whole length and filling it sample by
 * sample: a source (sines, a saw or seeded noise), in many voices a filter, then a decay and the
 * velocity. FramesOf fixes the buffer's length and TimeOf turns an index back into seconds, so
 * both must use the same rate. Filters, noise and running phases are locals that carry state from
 * one sample to the next, so samples must be made in order from zero, and these locals start
 * afresh on each call.
 */
#include "Voices.hpp"

#include <algorithm>
#include <cmath>

#include "Biquad.hpp"
#include "Noise.hpp"
#include "Signal.hpp"

namespace Voices {
namespace {

constexpr float TAU = 6.28318531f;

// A negative length becomes zero, since casting a negative float to size_t is undefined; the voice
// then returns an empty vector. The cast drops a part frame.
size_t FramesOf(float seconds) { return static_cast<size_t>(std::max(seconds, 0.f) * Signal::RATE); }

float TimeOf(size_t frame) { return static_cast<float>(frame) / Signal::RATE; }

// Attack, then full level until `holdSeconds`, then an exponential release.
float Envelope(float t, float attack, float holdSeconds, float release) {
    // `holdSeconds` counts from the note's start, so it includes the attack. With no attack this
    // test fails at t = 0 and the division is never reached.
    if (t < attack) return t / attack;
    if (t < holdSeconds) return 1;
    // The release never quite reaches zero, so callers size their buffers in releases: five leave
    // exp(-5), about 0.7 % of full level.
    return std::exp(-(t - holdSeconds) / release);
}

// A saw with its jump smoothed (polyBLEP), so high notes do not alias into hiss.
float Saw(float phase, float increment) {
    // Expects `phase` in 0..1 and `increment` as the phase step per sample. Just the samples
    // within one step of the wrap are bent, so that both sides of the jump meet at 0. With
    // increment 0.01 and phase 0.005, the plain saw gives -0.99, t is 0.5, the correction is -0.25
    // and the result is -0.74.
    float value = 2 * phase - 1;
    if (phase < increment) {
        const float t = phase / increment;
        value -= t + t - t * t - 1;
    } else if (phase > 1 - increment) {
        const float t = (phase - 1) / increment;
        value -= t * t + t + t + 1;
    }
    return value;
}

}  // namespace

// Twelve semitones double the frequency: 69 gives 440 Hz, 81 gives 880. Fractions of a note work
// too.
float Hz(float midiNote) { return 440.f * std::pow(2.f, (midiNote - 69.f) / 12.f); }

std::vector<float> Kick(float velocity) {
    std::vector<float> out(FramesOf(0.45f));
    // The fixed seed gives every kick the same click; Snare, Hat, Clap and Pluck take theirs from
    // the caller.
    Noise noise(7);
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        // The pitch drops from 164 Hz towards 44. Because it moves, the phase has to be summed
        // step by step; sin(TAU * frequency * t) would bend the pitch wrongly.
        const float frequency = 44 + 120 * std::exp(-t * 32);
        phase += frequency / Signal::RATE;
        const float body = std::sin(TAU * phase) * std::exp(-t * 6.5f);
        const float click = noise.White() * std::exp(-t * 500) * 0.25f;
        // Velocity is applied after tanh, so a soft kick has the same drive as a loud one, and the
        // output stays within ±velocity.
        out[i] = std::tanh((body + click) * 1.6f) * velocity;
    }
    return out;
}

std::vector<float> Snare(float velocity, uint64_t seed) {
    std::vector<float> out(FramesOf(0.32f));
    Noise noise(seed);
    Biquad band(Biquad::Shape::BandPass, 2400, 0.6f);
    Biquad high(Biquad::Shape::HighPass, 600, 0.7f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        // The drum's tone dies faster than its rattle: after 0.1 s the tone is at 6 % of its
        // start, the rattle's envelope at 20 %.
        const float tone = (std::sin(TAU * 188 * t) + 0.5f * std::sin(TAU * 331 * t)) * std::exp(-t * 28) * 0.45f;
        const float rattle = high.Process(band.Process(noise.White())) * std::exp(-t * 16) * 1.6f;
        out[i] = (tone + rattle) * velocity;
    }
    return out;
}

std::vector<float> Hat(float velocity, bool isOpen, uint64_t seed) {
    std::vector<float> out(FramesOf(isOpen ? 0.35f : 0.07f));
    Noise noise(seed);
    Biquad high(Biquad::Shape::HighPass, 7200, 0.8f);
    Biquad sheen(Biquad::Shape::Peak, 10000, 1.2f, 5);
    // Decay and length go together: the closed hat has fallen to about 0.7 % when its 0.07 s end,
    // the open one to about 4 % after 0.35 s.
    const float decay = isOpen ? 9.f : 70.f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        out[i] = sheen.Process(high.Process(noise.White())) * std::exp(-t * decay) * velocity * 0.5f;
    }
    return out;
}

std::vector<float> Clap(float velocity, uint64_t seed) {
    std::vector<float> out(FramesOf(0.3f));
    Noise noise(seed);
    Biquad band(Biquad::Shape::BandPass, 1300, 1.1f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        // Three quick slaps, then the room's short tail: what makes a clap a clap.
        float envelope = std::exp(-t * 14) * 0.6f;
        for (float slap : {0.f, 0.011f, 0.022f}) {
            // Without the test, a slap still to come would have a positive exponent: at t = 0 the
            // third would add exp(3.96), about 52.
            if (t >= slap) envelope += std::exp(-(t - slap) * 180);
        }
        out[i] = band.Process(noise.White()) * envelope * velocity * 1.4f;
    }
    return out;
}

std::vector<float> Bass(float midiNote, float seconds, float velocity, float brightness) {
    const float release = 0.06f;
    std::vector<float> out(FramesOf(seconds + release * 5));
    const float frequency = Hz(midiNote);
    const float increment = frequency / Signal::RATE;
    // The 400 Hz is a placeholder: `Set` replaces it at i = 0, before the first sample is
    // filtered.
    Biquad low(Biquad::Shape::LowPass, 400, 1.1f);
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        phase += increment;
        if (phase >= 1) phase -= 1;
        // The cutoff is renewed every 16 samples, about 0.4 ms, which spares a `Set` per sample.
        // For a 55 Hz note at brightness 0.5 it starts near 1680 Hz and sinks towards 82.5 Hz.
        if (i % 16 == 0) low.Set(frequency * 1.5f + (300 + 2600 * brightness) * std::exp(-t * 9), 1.1f);
        const float saw = Saw(phase, increment);
        // The sub skips the filter, so the fundamental keeps its weight as the cutoff closes.
        const float sub = std::sin(TAU * phase) * 0.6f;
        out[i] = (low.Process(saw) * 0.7f + sub) * Envelope(t, 0.004f, seconds, release) * velocity;
    }
    return out;
}

std::vector<float> Pluck(float midiNote, float velocity, float decaySeconds, uint64_t seed) {
    std::vector<float> out(FramesOf(decaySeconds * 1.6f));
    const float frequency = Hz(midiNote);
    // One period of the note in whole samples, 100 for 440 Hz. At least two, so that a sample and
    // its neighbour are different cells.
    const auto length = std::max<size_t>(2, static_cast<size_t>(Signal::RATE / frequency));
    std::vector<float> line(length);
    Noise noise(seed);
    // The string starts as soft noise; a brighter start would rasp on high notes.
    float previous = 0;
    for (float& sample : line) {
        previous = previous * 0.5f + noise.White() * 0.5f;
        sample = previous;
    }
    // Loss per round trip, chosen so the note falls by 60 dB in `decaySeconds`.
    const float loss = std::pow(0.001f, 1.f / (decaySeconds * frequency));
    size_t index = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const size_t next = (index + 1) % length;
        const float value = line[index];
        // Averaging with the neighbour is a mild low-pass on each trip round the line, so high
        // partials fade before the fundamental.
        line[index] = (value + line[next]) * 0.5f * loss;
        out[i] = value * velocity * 1.5f;
        index = next;
    }
    return out;
}

std::vector<float> Pad(float midiNote, float seconds, float velocity, float detuneCents, float cutoff) {
    const float release = 0.7f;
    // Eight releases bring it to -70 dB; fewer would end a held chord in a click.
    std::vector<float> out(FramesOf(seconds + release * 8));
    const float frequency = Hz(midiNote) * std::pow(2.f, detuneCents / 1200.f);
    const float increment = frequency / Signal::RATE;
    Biquad low(Biquad::Shape::LowPass, cutoff, 0.7f);
    // Different detunes start at different phases, so stacked voices do not begin in step. The 10
    // keeps fmod's result positive for detunes down to about -73 cents: -7 gives 9.041, hence
    // 0.041. A negative phase would be outside what Saw expects.
    float phase = std::fmod(detuneCents * 0.137f + 10.f, 1.f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        phase += increment;
        if (phase >= 1) phase -= 1;
        out[i] = low.Process(Saw(phase, increment)) * Envelope(t, 0.35f, seconds, release) * velocity * 0.5f;
    }
    return out;
}

std::vector<float> Keys(float midiNote, float seconds, float velocity) {
    const float release = 0.25f;
    std::vector<float> out(FramesOf(seconds + release * 5));
    const float frequency = Hz(midiNote);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        // The index falls as the note rings: a bright attack that mellows, like a struck tine.
        const float index = 1.8f * std::exp(-t * 3.5f) * velocity + 0.25f;
        const float modulator = std::sin(TAU * frequency * t);
        const float tine = std::sin(TAU * frequency * 7.f * t) * std::exp(-t * 40) * 0.6f;
        const float carrier = std::sin(TAU * frequency * t + index * modulator + tine);
        // This decay runs while the key is held too: a note held for one second has already fallen
        // to a third.
        const float decay = std::exp(-t * 1.1f);
        out[i] = carrier * decay * Envelope(t, 0.003f, seconds, release) * velocity * 0.6f;
    }
    return out;
}

std::vector<float> Lead(float midiNote, float seconds, float velocity, float cutoff) {
    const float release = 0.12f;
    std::vector<float> out(FramesOf(seconds + release * 5));
    const float frequency = Hz(midiNote);
    Biquad low(Biquad::Shape::LowPass, cutoff, 0.9f);
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        // Vibrato of ±0.6 %, about ten cents, is silent until 0.18 s and reaches full depth 0.25 s
        // later.
        const float vibrato = 1 + 0.006f * std::sin(TAU * 5.5f * t) * std::min(1.f, std::max(0.f, (t - 0.18f) * 4));
        const float increment = frequency * vibrato / Signal::RATE;
        phase += increment;
        if (phase >= 1) phase -= 1;
        // Two saws 0.35 of a cycle apart leave a pulse: -0.7 for 65 % of the cycle and 1.3 for the
        // rest, which averages to zero.
        const float pulse = Saw(phase, increment) - Saw(std::fmod(phase + 0.35f, 1.f), increment);
        const float body = 0.6f * pulse + 0.4f * Saw(phase, increment);
        out[i] = low.Process(body) * Envelope(t, 0.01f, seconds, release) * velocity * 0.45f;
    }
    return out;
}

std::vector<float> Bell(float midiNote, float seconds, float velocity, float ratio, float index) {
    // `seconds` is where it has fallen 26 dB; it rings on to -70 dB rather than stop in a click.
    std::vector<float> out(FramesOf(seconds * 2.7f));
    const float frequency = Hz(midiNote);
    // exp(-3) is -26 dB, reached at `seconds`. The floor prevents a division by zero for a note
    // without length.
    const float decay = 3.f / std::max(seconds, 0.01f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        // The modulation fades 1.6 times as fast as the note, so the bell's ring grows purer.
        const float modulation = index * std::exp(-t * decay * 1.6f) * std::sin(TAU * frequency * ratio * t);
        // A ramp of 1.25 ms takes the click off the start.
        const float attack = std::min(1.f, t * 800);
        out[i] = std::sin(TAU * frequency * t + modulation) * std::exp(-t * decay) * attack * velocity;
    }
    return out;
}

}  // namespace Voices
