#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"

// Tests that listen: the mix goes to a loopback device and is rendered only when a test asks,
// so what plays can be measured exactly, with or without a sound card.
class LoopbackAudio {
public:
    static constexpr int RATE = 44100;

    LoopbackAudio() { AudioDevice::OpenLoopback(RATE); }
    ~LoopbackAudio() {
        AudioDevice::SetPaused(false);
        AudioDevice::Close();
    }
    LoopbackAudio(const LoopbackAudio&) = delete;
    LoopbackAudio& operator=(const LoopbackAudio&) = delete;

    // A mono sine at `hz`, amplitude 0.5, `seconds` long.
    static std::shared_ptr<AudioClip> Tone(float hz, float seconds = 1.f) {
        std::vector<int16_t> samples(static_cast<size_t>(seconds * RATE));
        for (size_t i = 0; i < samples.size(); ++i) {
            const double phase = 2 * std::numbers::pi * hz * static_cast<double>(i) / RATE;
            samples[i] = static_cast<int16_t>(std::lround(16383 * std::sin(phase)));
        }
        return AudioClip::FromSamples("tone" + std::to_string(static_cast<int>(hz)), std::move(samples), 1, RATE);
    }

    // Renders `seconds` of the mix and keeps the left channel.
    static std::vector<float> Listen(float seconds) {
        std::vector<float> stereo(static_cast<size_t>(seconds * RATE) * 2);
        AudioDevice::Render(stereo);
        std::vector<float> left(stereo.size() / 2);
        for (size_t i = 0; i < left.size(); ++i) left[i] = stereo[i * 2];
        return left;
    }

    static float Rms(const std::vector<float>& samples) {
        double sum = 0;
        for (float s : samples) sum += static_cast<double>(s) * s;
        return samples.empty() ? 0.f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
    }

    // Frequency from the rising zero crossings of a single tone.
    static float DominantHz(const std::vector<float>& samples) {
        int crossings = 0;
        for (size_t i = 1; i < samples.size(); ++i) crossings += samples[i - 1] < 0 && samples[i] >= 0;
        return static_cast<float>(crossings) * RATE / static_cast<float>(samples.size());
    }

    // Amplitude of one frequency in a mixture (Goertzel), so a test can tell which tones sound.
    static float Level(const std::vector<float>& samples, float hz) {
        const double w = 2 * std::numbers::pi * hz / RATE;
        const double coefficient = 2 * std::cos(w);
        double s1 = 0, s2 = 0;
        for (float x : samples) {
            const double s0 = x + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
        return static_cast<float>(2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(samples.size()));
    }
};
