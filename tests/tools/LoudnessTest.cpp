#include "Loudness.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr int RATE = 44100;

struct Segment {
    double seconds;
    double hz;
    // Peak of the sine, dBFS; below -200 is silence.
    double decibels;
};

// Interleaved, the same sine in every channel.
std::vector<float> Sines(const std::vector<Segment>& segments, int channels, double phase = 0) {
    std::vector<float> out;
    for (const Segment& segment : segments) {
        const double amplitude = segment.decibels < -200 ? 0 : std::pow(10.0, segment.decibels / 20);
        const auto frames = static_cast<size_t>(segment.seconds * RATE);
        for (size_t f = 0; f < frames; ++f) {
            const double value = amplitude * std::sin(2 * std::numbers::pi * segment.hz * static_cast<double>(f) / RATE + phase);
            for (int c = 0; c < channels; ++c) out.push_back(static_cast<float>(value));
        }
    }
    return out;
}

TEST(LoudnessTest, IntegratedLoudnessReadsTheBroadcastReferenceSignals) {
    // The meter test signals broadcasters use: a 1 kHz sine reads its peak level in LUFS on two
    // channels, 3 LU less on one, and the gates drop quiet stretches and silence.
    struct Case {
        const char* name;
        std::vector<Segment> segments;
        int channels;
        double lufs;
    };
    const std::vector<Case> cases = {
        {"stereo -23 dBFS", {{20, 1000, -23}}, 2, -23},
        {"stereo -33 dBFS", {{20, 1000, -33}}, 2, -33},
        {"mono full scale", {{10, 1000, 0}}, 1, -3.01},
        {"quiet stretches fall under the relative gate", {{10, 1000, -36}, {60, 1000, -23}, {10, 1000, -36}}, 2, -23},
        {"silence falls under the absolute gate", {{20, 1000, -23}, {20, 1000, -999}}, 2, -23},
    };
    for (const Case& c : cases) {
        const Loudness::Levels levels = Loudness::Measure(Sines(c.segments, c.channels), c.channels, RATE);
        EXPECT_NEAR(levels.integrated, c.lufs, 0.1) << c.name;
    }
}

TEST(LoudnessTest, TheWeightingHearsBassLessAndTrebleMoreThanTheMiddle) {
    // The K-weighting's response against 1 kHz: its high-pass takes the bass, its shelf adds about
    // 4 dB over the treble (values of the standard's filter at 44.1 kHz).
    struct Case {
        double hz;
        double againstOneKilohertz;
    };
    const double reference = Loudness::Measure(Sines({{5, 1000, -20}}, 2), 2, RATE).integrated;
    for (const Case& c : {Case{20, -13.97}, Case{100, -1.83}, Case{10000, 3.35}}) {
        const double level = Loudness::Measure(Sines({{5, c.hz, -20}}, 2), 2, RATE).integrated;
        EXPECT_NEAR(level - reference, c.againstOneKilohertz, 0.15) << c.hz << " Hz";
    }
}

TEST(LoudnessTest, TheLoudestWindowCountsAShortSoundPaddedWithSilence) {
    // A tenth of a second fills a quarter of the 400 ms window: 6 LU under the held tone.
    const auto burst = Sines({{0.1, 1000, -20}, {1, 1000, -999}}, 2);
    const auto held = Sines({{4, 1000, -20}}, 2);
    EXPECT_NEAR(Loudness::Measure(held, 2, RATE).momentaryMax, -20, 0.1);
    EXPECT_NEAR(Loudness::Measure(held, 2, RATE).shortTermMax, -20, 0.1);
    EXPECT_NEAR(Loudness::Measure(burst, 2, RATE).momentaryMax, -26.02, 0.2);
    EXPECT_EQ(Loudness::Measure({}, 2, RATE).momentaryMax, Loudness::SILENCE);
}

TEST(LoudnessTest, TruePeakFindsThePeakBetweenSamples) {
    // A quarter of the sample rate at 45 degrees: every sample sits at 0.707 of the wave's crest.
    const auto between = Sines({{1, RATE / 4.0, 0}}, 1, std::numbers::pi / 4);
    float samplePeak = 0;
    for (float s : between) samplePeak = std::max(samplePeak, std::fabs(s));
    EXPECT_NEAR(Loudness::ToDecibels(samplePeak), -3.01, 0.01);
    EXPECT_NEAR(Loudness::TruePeak(between, 1), 0, 0.4);
    EXPECT_NEAR(Loudness::TruePeak(Sines({{1, 1000, -6}}, 2), 2), -6, 0.05);
}

TEST(LoudnessTest, TheSmallSpeakerFilterKeepsTheMiddleAndDropsTheBass) {
    struct Case {
        double hz;
        double minimumLossDb;
        double maximumLossDb;
    };
    for (const Case& c : {Case{50, 30, 45}, Case{150, 2.5, 3.5}, Case{1000, 0, 0.1}, Case{5000, 0, 0.1}}) {
        const auto tone = Sines({{2, c.hz, -10}}, 1);
        const auto filtered = Loudness::HighPass(tone, 1, RATE, 150);
        // The second half, after the filter has settled.
        const std::vector<float> settled(filtered.begin() + RATE, filtered.end());
        float peak = 0;
        for (float s : settled) peak = std::max(peak, std::fabs(s));
        const double loss = -10 - Loudness::ToDecibels(peak);
        EXPECT_GE(loss, c.minimumLossDb) << c.hz << " Hz";
        EXPECT_LE(loss, c.maximumLossDb) << c.hz << " Hz";
    }
}

}  // namespace
