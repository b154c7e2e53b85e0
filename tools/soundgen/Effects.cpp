#include "Effects.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <vector>

#include "Biquad.hpp"
#include "Noise.hpp"
#include "Voices.hpp"

namespace Effects {
namespace {

constexpr float TAU = 6.28318531f;
// Where a one-shot's peak sits while it is trimmed; the mastering then sets its role's loudness.
constexpr float PEAK_DB = -1.f;

size_t FrameAt(float seconds) { return static_cast<size_t>(std::max(seconds, 0.f) * Signal::RATE); }

float TimeOf(size_t frame) { return static_cast<float>(frame) / Signal::RATE; }

// A one-shot's buffer: its length plus room for every tail to ring out; Finish trims the rest.
Signal OneShot(float seconds) { return Signal(1, seconds + 1.5f); }

// Ends a one-shot where its own decay has reached silence: the tail past the last audible sample
// is trimmed to a short run of near-silence, then faded. A sound still ringing at the end of its
// buffer keeps ringing there, so a buffer made too short shows in the check as a cut tail.
Signal Finish(Signal signal, float fadeOutSeconds = 0.02f) {
    signal.NormalizePeak(PEAK_DB);
    constexpr float AUDIBLE = 0.0001f;  // -80 dBFS at this peak
    constexpr float QUIET_RUN_SECONDS = 0.1f;
    std::vector<float>& samples = signal.Samples();
    size_t last = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (std::fabs(samples[i]) > AUDIBLE) last = i / static_cast<size_t>(signal.Channels());
    }
    const size_t end = std::min(signal.Frames(), last + FrameAt(QUIET_RUN_SECONDS));
    samples.resize(end * static_cast<size_t>(signal.Channels()));
    signal.FadeEdges(0.001f, std::min(fadeOutSeconds, QUIET_RUN_SECONDS));
    return signal;
}

// A bright coin "ping": a harmonic bell with a quick shimmer of its octave.
std::vector<float> Ping(float midiNote, float seconds, float velocity) {
    std::vector<float> ping = Voices::Bell(midiNote, seconds, velocity, 2.f, 1.6f);
    const std::vector<float> octave = Voices::Bell(midiNote + 12, seconds * 0.5f, velocity * 0.35f, 3.f, 0.8f);
    for (size_t i = 0; i < octave.size() && i < ping.size(); ++i) ping[i] += octave[i];
    return ping;
}

// A band of noise whose centre slides from one frequency to another: the body of every whoosh.
std::vector<float> SweptNoise(float seconds, float fromHz, float toHz, float q, uint64_t seed,
                              const std::function<float(float)>& envelope) {
    std::vector<float> out(FrameAt(seconds));
    Noise noise(seed);
    Biquad band(Biquad::Shape::BandPass, fromHz, q);
    for (size_t i = 0; i < out.size(); ++i) {
        const float p = static_cast<float>(i) / static_cast<float>(out.size());
        if (i % 32 == 0) band.Set(fromHz * std::pow(toHz / fromHz, p), q);
        out[i] = band.Process(noise.White()) * envelope(p);
    }
    return out;
}

// The combustion cycle of a single-cylinder engine, as its exhaust rings: a few decaying
// resonances struck once per firing. Rev changes move the firing rate; the resonances stay.
struct Formant {
    float frequency;
    float gain;
    float decaySeconds;
};
struct EngineVoice {
    std::vector<Formant> formants;
    float noise;
};

void AddFiring(Signal& signal, size_t start, float amplitude, const EngineVoice& voice, float formantScale,
               Noise& noise, bool wraps) {
    float longest = 0;
    for (const Formant& formant : voice.formants) longest = std::max(longest, formant.decaySeconds);
    const size_t length = FrameAt(longest * 7);
    for (size_t i = 0; i < length; ++i) {
        const float t = TimeOf(i);
        float value = 0;
        for (const Formant& formant : voice.formants) {
            value += formant.gain * std::exp(-t / formant.decaySeconds) *
                     std::sin(TAU * formant.frequency * formantScale * t);
        }
        value += voice.noise * noise.White() * std::exp(-t / 0.0015f);
        signal.Add(start + i, value * amplitude, 0, wraps);
    }
}

// Runs a filter around a loop twice and keeps the second pass, so its state at the seam matches.
void FilterLoop(Signal& signal, const std::function<float(float)>& filter) {
    std::vector<float>& samples = signal.Samples();
    for (float sample : samples) filter(sample);
    for (float& sample : samples) sample = filter(sample);
}

// `drive` is how hard the saturation bites: an engine under load breaks up, one idling hums.
Signal EngineLoop(float firingHz, const EngineVoice& voice, float jitter, uint64_t seed,
                  const std::function<void(Signal&, Noise&)>& extra, float drive = 1.4f) {
    // Two seconds hold a whole number of firings at each rate used; everything wraps around.
    constexpr float LOOP_SECONDS = 2.f;
    Signal signal(1, LOOP_SECONDS);
    Noise noise(seed);
    const auto firings = static_cast<size_t>(std::lround(firingHz * LOOP_SECONDS));
    const auto frames = static_cast<float>(signal.Frames());
    for (size_t k = 0; k < firings; ++k) {
        const float position = static_cast<float>(k) * frames / static_cast<float>(firings) +
                               noise.Range(-1, 1) * jitter * Signal::RATE * 0.0004f;
        // Every other firing a touch weaker, and each a little different: the lope of a real motor.
        const float amplitude = (k % 2 == 0 ? 1.f : 0.86f) * (1 + noise.Range(-1, 1) * jitter);
        AddFiring(signal, static_cast<size_t>(std::max(position, 0.f)), amplitude, voice, 1, noise, true);
    }
    extra(signal, noise);
    Biquad low(Biquad::Shape::LowPass, 5200, 0.7f);
    Biquad dc(Biquad::Shape::HighPass, 35, 0.7f);
    FilterLoop(signal, [&](float x) { return std::tanh(dc.Process(low.Process(x)) * drive); });
    signal.NormalizePeak(-2.f);
    return signal;
}

// Firings at a rate and strength that change over time, for the engine's start and stop.
void FiringRamp(Signal& signal, const EngineVoice& voice, float fromSeconds, float toSeconds,
                const std::function<float(float)>& rateHz, const std::function<float(float)>& amplitude,
                uint64_t seed) {
    Noise noise(seed);
    float t = fromSeconds;
    while (t < toSeconds) {
        const float rate = std::max(rateHz(t), 4.f);
        const float formantScale = 0.8f + 0.25f * std::min(rate / 90.f, 1.5f);
        AddFiring(signal, FrameAt(t), amplitude(t) * (1 + noise.Range(-0.12f, 0.12f)), voice, formantScale, noise,
                  false);
        t += 1.f / rate * (1 + noise.Range(-0.04f, 0.04f));
    }
}

// The idle's thump is below 150 Hz; its upper formants and firing noise carry it on small speakers.
const EngineVoice IDLE_VOICE{{{105, 0.8f, 0.016f}, {410, 0.9f, 0.006f}, {1250, 0.4f, 0.0018f}}, 0.2f};
const EngineVoice HIGH_VOICE{{{170, 1.0f, 0.0065f}, {620, 0.7f, 0.003f}, {1850, 0.35f, 0.0012f}, {3300, 0.1f, 0.0006f}},
                             0.22f};
const EngineVoice AIR_VOICE{{{230, 0.8f, 0.0042f}, {880, 0.85f, 0.0022f}, {2600, 0.45f, 0.001f}}, 0.28f};

// A short decaying burst of low-passed noise: impacts, dust, debris.
std::vector<float> Thump(float seconds, float cutoffHz, float decayRate, uint64_t seed) {
    // Never shorter than its decay to -80 dB: a burst cut off early clicks.
    std::vector<float> out(FrameAt(std::max(seconds, 9.2f / decayRate)));
    Noise noise(seed);
    Biquad low(Biquad::Shape::LowPass, cutoffHz, 0.8f);
    for (size_t i = 0; i < out.size(); ++i) out[i] = low.Process(noise.White()) * std::exp(-TimeOf(i) * decayRate);
    return out;
}

// A sine falling in pitch with a fast decay: the "body" of thuds and stamps.
std::vector<float> Drop(float seconds, float fromHz, float toHz, float decayRate) {
    std::vector<float> out(FrameAt(std::max(seconds, 9.2f / decayRate)));
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeOf(i);
        phase += (toHz + (fromHz - toHz) * std::exp(-t * 30)) / Signal::RATE;
        out[i] = std::sin(TAU * phase) * std::exp(-t * decayRate);
    }
    return out;
}

}  // namespace

Signal CoinPickup(int variant) {
    // Three pick-ups that differ in pitch, rhythm and metal, so a run of coins never repeats one
    // sound: the classic two-note rise, a quick higher triplet, and a single struck clink.
    Signal signal = OneShot(0.45f);
    switch (variant % 3) {
        case 0:
            signal.Mix(Ping(83, 0.12f, 0.7f), 0);
            signal.Mix(Ping(88, 0.42f, 1.f), 0.065f);
            break;
        case 1:
            signal.Mix(Ping(91, 0.08f, 0.6f), 0);
            signal.Mix(Ping(95, 0.08f, 0.7f), 0.045f);
            signal.Mix(Ping(98, 0.3f, 1.f), 0.09f);
            break;
        default:
            // Inharmonic partials: a coin struck rather than a chime.
            signal.Mix(Voices::Bell(86, 0.3f, 1.f, 2.76f, 1.2f), 0);
            signal.Mix(Voices::Bell(79, 0.2f, 0.5f, 3.9f, 0.8f), 0.004f);
            signal.Mix(Thump(0.01f, 7000, 400, 29), 0, 0.25f);
            break;
    }
    return Finish(signal, 0.05f);
}

Signal CoinEject() {
    Signal signal = OneShot(0.7f);
    Noise noise(21);
    signal.Mix(Drop(0.12f, 400, 160, 30), 0, 0.5f);
    static constexpr std::array<float, 7> NOTES = {88, 91, 86, 93, 90, 95, 88};
    for (size_t k = 0; k < NOTES.size(); ++k) {
        const float at = 0.02f + static_cast<float>(k) * 0.042f + noise.Range(0, 0.012f);
        signal.Mix(Ping(NOTES[k], 0.3f, noise.Range(0.45f, 0.8f)), at);
    }
    return Finish(signal, 0.1f);
}

Signal CoinCountUp() {
    // Heard many times a second while a balance counts: short, soft and high, with no tail.
    Signal signal = OneShot(0.06f);
    for (size_t i = 0; i < signal.Frames(); ++i) {
        const float t = TimeOf(i);
        signal.At(i) = (std::sin(TAU * 2093 * t) + 0.3f * std::sin(TAU * 4186 * t)) * std::exp(-t * 90);
    }
    return Finish(signal, 0.01f);
}

Signal CoinExplosion() {
    Signal signal = OneShot(1.1f);
    Noise noise(33);
    signal.Mix(Drop(0.25f, 220, 70, 16), 0, 0.8f);
    signal.Mix(Thump(0.3f, 2500, 14, 34), 0, 0.35f);
    static constexpr std::array<float, 5> SCALE = {84, 86, 88, 91, 93};
    for (int k = 0; k < 16; ++k) {
        const float at = 0.01f + 0.5f * std::pow(static_cast<float>(k) / 16.f, 1.6f) + noise.Range(0, 0.02f);
        const float note = SCALE[static_cast<size_t>(k * 3) % SCALE.size()] + (k % 3 == 0 ? 12.f : 0.f);
        signal.Mix(Ping(note, 0.35f, noise.Range(0.35f, 0.7f)), at);
    }
    return Finish(signal, 0.2f);
}

Signal LootCoins() {
    // A cascade that thins out: coins pouring onto a pile.
    Signal signal = OneShot(1.4f);
    Noise noise(41);
    static constexpr std::array<float, 6> SCALE = {84, 86, 88, 91, 93, 96};
    float at = 0;
    for (int k = 0; k < 22 && at < 1.0f; ++k) {
        const float note = SCALE[static_cast<size_t>(noise.Uniform() * SCALE.size()) % SCALE.size()];
        signal.Mix(Ping(note, 0.32f, noise.Range(0.4f, 0.8f) * (1 - at * 0.5f)), at);
        at += 0.018f + 0.05f * at + noise.Range(0, 0.02f);
    }
    return Finish(signal, 0.2f);
}

// Three crashes that differ in what happens, not only in pitch: where the bike hits first, how
// often it tumbles, and whether it scrapes over gravel long or short.
struct CrashTake {
    float thudHz;
    std::vector<float> hits;
    float scrapeSeconds;
    float scrapeLowHz;
    float scrapeHighHz;
    int bits;
    uint64_t seed;
};

Signal Crash(int variant) {
    static const CrashTake TAKES[] = {
        {120, {0.f, 0.16f, 0.31f, 0.52f}, 0.9f, 900, 2400, 14, 51},
        {100, {0.f, 0.22f, 0.58f}, 1.1f, 700, 1900, 18, 151},
        {140, {0.f, 0.1f, 0.19f, 0.3f, 0.44f}, 0.6f, 1200, 3000, 10, 251},
    };
    const CrashTake& take = TAKES[static_cast<size_t>(variant) % std::size(TAKES)];
    Signal signal = OneShot(1.5f);
    Noise noise(take.seed);
    signal.Mix(Drop(0.4f, take.thudHz, take.thudHz * 0.35f, 9), 0, 1.f);
    signal.Mix(Thump(0.9f, 1800, 5.5f, take.seed + 1), 0, 0.8f);
    signal.Mix(Thump(0.25f, 6000, 18, take.seed + 2), 0, 0.35f);
    // Metal on ground: inharmonic bell hits at the impact and as the bike tumbles.
    for (float at : take.hits) {
        signal.Mix(Voices::Bell(noise.Range(60, 72), 0.5f, noise.Range(0.25f, 0.45f), 3.52f, 5.f), at);
    }
    // The scrape: noise at the pitch of gravel, rising and fading as it slides to a stop.
    auto scrape = SweptNoise(take.scrapeSeconds, take.scrapeLowHz, take.scrapeHighHz, 1.4f, take.seed + 3,
                             [](float p) { return std::sin(3.14159f * p) * (1 - p); });
    signal.Mix(scrape, 0.2f, 0.5f);
    // Bits rattling down afterwards.
    for (int k = 0; k < take.bits; ++k) {
        signal.Mix(Thump(0.03f, noise.Range(2500, 6000), 120, take.seed + 9 + static_cast<uint64_t>(k)),
                   noise.Range(0.1f, 1.2f), noise.Range(0.1f, 0.3f));
    }
    return Finish(signal, 0.2f);
}

Signal EngineIdle() {
    return EngineLoop(25, IDLE_VOICE, 0.16f, 71, [](Signal&, Noise&) {});
}

Signal EngineHigh() {
    return EngineLoop(90, HIGH_VOICE, 0.16f, 72, [](Signal& signal, Noise& noise) {
        // Intake roar under the exhaust note.
        Biquad band(Biquad::Shape::BandPass, 900, 0.6f);
        // The rasp of a motor pulling hard: bright noise struck by every firing. 90 firings a
        // second fit the two seconds exactly, so the bursts run round the seam like the firings.
        Biquad rasp(Biquad::Shape::BandPass, 2400, 0.9f);
        std::vector<float> roar(signal.Frames());
        std::vector<float> grit(signal.Frames());
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = 0; i < roar.size(); ++i) {
                roar[i] = band.Process(noise.White());
                grit[i] = rasp.Process(noise.White());
            }
        }
        for (size_t i = 0; i < roar.size(); ++i) {
            const float cycle = TimeOf(i) * 90;
            const float sinceFiring = (cycle - std::floor(cycle)) / 90;
            signal.At(i) += roar[i] * 0.14f + grit[i] * 2.2f * std::exp(-sinceFiring / 0.0025f);
        }
    }, 2.4f);
}

Signal EngineAir() {
    return EngineLoop(120, AIR_VOICE, 0.08f, 73, [](Signal& signal, Noise&) {
        // The chain and gearbox whine of a wheel spinning free; 1320 Hz fits the loop exactly.
        for (size_t i = 0; i < signal.Frames(); ++i) signal.At(i) += 0.05f * std::sin(TAU * 1320 * TimeOf(i));
    });
}

Signal EngineStart() {
    Signal signal = OneShot(1.7f);
    // The starter turning the motor over, then the motor catching, blipping and settling.
    for (size_t i = 0; i < FrameAt(0.5f); ++i) {
        const float t = TimeOf(i);
        const float whine = std::sin(TAU * 260 * t) + 0.4f * std::sin(TAU * 520 * t) + 0.2f * std::sin(TAU * 780 * t);
        const float chug = 0.6f + 0.4f * std::sin(TAU * 11 * t);
        signal.At(i) += whine * chug * 0.12f * std::min(1.f, t * 30) * (t > 0.45f ? (0.5f - t) * 20 : 1.f);
    }
    FiringRamp(
        signal, HIGH_VOICE, 0.05f, 0.45f, [](float) { return 11.f; }, [](float) { return 0.25f; }, 81);
    FiringRamp(
        signal, HIGH_VOICE, 0.45f, 1.65f,
        [](float t) {
            if (t < 0.75f) return 22 + (t - 0.45f) / 0.3f * 78;
            return 30 + 70 * std::exp(-(t - 0.75f) * 4.5f);
        },
        [](float t) { return t < 1.4f ? 1.f : std::max(0.f, 1 - (t - 1.4f) * 3); }, 82);
    Biquad low(Biquad::Shape::LowPass, 5000, 0.7f);
    for (float& sample : signal.Samples()) sample = std::tanh(low.Process(sample) * 1.4f);
    return Finish(signal, 0.15f);
}

Signal EngineStop() {
    Signal signal = OneShot(1.4f);
    FiringRamp(
        signal, HIGH_VOICE, 0, 1.25f, [](float t) { return 16 + 74 * std::exp(-t * 2.6f); },
        [](float t) { return std::max(0.f, 1 - t * 0.8f); }, 91);
    // A last cough as it dies.
    FiringRamp(
        signal, IDLE_VOICE, 1.2f, 1.3f, [](float) { return 14.f; }, [](float) { return 0.35f; }, 92);
    Biquad low(Biquad::Shape::LowPass, 4200, 0.7f);
    for (float& sample : signal.Samples()) sample = std::tanh(low.Process(sample) * 1.3f);
    return Finish(signal, 0.1f);
}

constexpr float BEEP_SECONDS = 0.3f;
constexpr float BEEP_GAIN = 2.0f;
constexpr float GO_GAIN = 0.82f;

Signal CountDown() {
    // Three, two, one, go: the images change once a second, the go beep an octave up and long.
    Signal signal = OneShot(3.9f);
    auto beep = [&](float at, float hz, float seconds, float gain) {
        for (size_t i = 0; i < FrameAt(seconds); ++i) {
            const float t = TimeOf(i);
            const float tone = std::sin(TAU * hz * t) + 0.25f * std::sin(TAU * hz * 2 * t) + 0.1f * std::sin(TAU * hz * 3 * t);
            const float envelope = std::min(1.f, t * 300) * std::exp(-std::max(0.f, t - seconds * 0.5f) * 12);
            signal.Add(FrameAt(at) + i, gain * tone * envelope);
        }
    };
    // Each beep is heard at the interface's level, as loud as the go over its 400 ms: the go is
    // two long tones, a beep one short one, so a beep carries the more gain.
    for (float at : {0.f, 1.f, 2.f}) beep(at, 880, BEEP_SECONDS, BEEP_GAIN);
    beep(3.f, 1760, 0.8f, GO_GAIN);
    beep(3.f, 1318.5f, 0.8f, GO_GAIN);
    return Finish(signal, 0.1f);
}

Signal Landing(int variant) {
    Signal signal = OneShot(0.45f);
    if (variant == 0) {
        signal.Mix(Drop(0.35f, 95, 45, 14), 0, 0.8f);
        signal.Mix(Thump(0.2f, 1200, 24, 100), 0, 0.45f);
        // What small speakers play: the tyres slapping the ground and the frame's knock. The thud
        // alone lives below 100 Hz, where a laptop or phone has nothing.
        signal.Mix(SweptNoise(0.06f, 2600, 700, 1.1f, 102, [](float p) { return std::exp(-p * 5); }), 0, 0.9f);
        signal.Mix(Drop(0.2f, 300, 190, 22), 0.004f, 0.6f);
        // The suspension bottoming out: a short metallic knock just after the tyres.
        signal.Mix(Voices::Bell(57, 0.12f, 0.3f, 2.7f, 2.f), 0.025f);
        return Finish(signal, 0.08f);
    }
    // The other landing: rear wheel, then front wheel a moment later, each with its own slap, a
    // crunch of grit under the tyres and the fork's spring rattling instead of the frame's knock.
    signal.Mix(Drop(0.3f, 80, 40, 16), 0, 0.75f);
    for (const float at : {0.f, 0.045f}) {
        signal.Mix(SweptNoise(0.05f, 3200, 1100, 1.2f, 141 + static_cast<uint64_t>(at * 1000),
                              [](float p) { return std::exp(-p * 6); }),
                   at, at == 0 ? 0.85f : 0.7f);
        signal.Mix(Drop(0.15f, 360, 220, 26), at + 0.003f, 0.5f);
    }
    signal.Mix(SweptNoise(0.18f, 5200, 3400, 0.8f, 147, [](float p) { return (1 - p) * (1 - p); }), 0.01f, 0.3f);
    Noise noise(148);
    for (int k = 0; k < 6; ++k) {
        signal.Mix(Thump(0.02f, noise.Range(1800, 3200), 160, 150 + static_cast<uint64_t>(k)),
                   0.06f + 0.028f * static_cast<float>(k), 0.22f * std::exp(-0.35f * static_cast<float>(k)));
    }
    return Finish(signal, 0.08f);
}

Signal MenuClick() {
    Signal signal = OneShot(0.07f);
    float phase = 0;
    Noise noise(111);
    for (size_t i = 0; i < signal.Frames(); ++i) {
        const float t = TimeOf(i);
        phase += (900 + 800 * std::exp(-t * 200)) / Signal::RATE;
        signal.At(i) = std::sin(TAU * phase) * std::exp(-t * 75) + noise.White() * std::exp(-t * 900) * 0.3f;
    }
    return Finish(signal, 0.01f);
}

Signal MenuUpgrade() {
    // A quick rising major arpeggio ending on the octave.
    Signal signal = OneShot(0.9f);
    static constexpr std::array<float, 4> NOTES = {72, 76, 79, 84};
    for (size_t k = 0; k < NOTES.size(); ++k) {
        const float at = static_cast<float>(k) * 0.065f;
        signal.Mix(Voices::Pluck(NOTES[k], 0.7f, 0.6f, 120 + k), at);
        signal.Mix(Voices::Bell(NOTES[k] + 12, 0.35f, 0.25f, 2.f, 1.f), at);
    }
    return Finish(signal, 0.15f);
}

Signal MenuUpgradeCC() {
    // A bigger moment: a sweep up into a held, bright chord.
    Signal signal = OneShot(5.5f);
    static constexpr std::array<float, 5> NOTES = {67, 72, 76, 79, 84};
    for (size_t k = 0; k < NOTES.size(); ++k) {
        signal.Mix(Voices::Pluck(NOTES[k], 0.6f, 0.8f, 130 + k), static_cast<float>(k) * 0.055f);
    }
    for (float note : {60.f, 64.f, 67.f, 72.f}) {
        for (float detune : {-9.f, 0.f, 9.f}) signal.Mix(Voices::Pad(note, 0.8f, 0.22f, detune, 2600), 0.28f);
        signal.Mix(Voices::Bell(note + 24, 1.2f, 0.18f, 2.f, 1.2f), 0.3f);
    }
    signal.Mix(SweptNoise(0.35f, 500, 6000, 1.2f, 135, [](float p) { return p * p; }), 0, 0.25f);
    return Finish(signal, 0.4f);
}

Signal SpeedBoost() {
    Signal signal = OneShot(0.9f);
    signal.Mix(SweptNoise(0.85f, 300, 4200, 1.3f, 141, [](float p) { return std::sin(3.14159f * std::sqrt(p)) * (1 - p * 0.6f); }), 0,
               0.9f);
    float phase = 0;
    for (size_t i = 0; i < FrameAt(0.7f); ++i) {
        const float p = TimeOf(i) / 0.7f;
        const float hz = 160 * std::pow(4.f, p);
        phase += hz / Signal::RATE;
        const float saw = 2 * (phase - std::floor(phase)) - 1;
        signal.At(i) += saw * 0.18f * std::sin(3.14159f * p);
    }
    Biquad low(Biquad::Shape::LowPass, 3500, 0.7f);
    for (float& sample : signal.Samples()) sample = low.Process(sample);
    return Finish(signal, 0.1f);
}

Signal WinnerListAppear() {
    Signal signal = OneShot(0.3f);
    float phase = 0;
    for (size_t i = 0; i < signal.Frames(); ++i) {
        const float t = TimeOf(i);
        phase += (520 + 420 * (1 - std::exp(-t * 40))) / Signal::RATE;
        signal.At(i) = std::sin(TAU * phase) * std::min(1.f, t * 400) * std::exp(-t * 18) * 0.8f;
    }
    signal.Mix(SweptNoise(0.2f, 1500, 4000, 1.f, 151, [](float p) { return std::sin(3.14159f * p); }), 0, 0.25f);
    return Finish(signal, 0.03f);
}

Signal SpinningWheel() {
    // The wheel turns 1440° and more with a quintic ease-out over 5.5 s, so in its last two
    // seconds it creeps less than a degree: pegs on the wheel would fall silent at 3.3 s while it
    // still visibly turns. The pointer's ticks follow a gentler ease-out instead, slowing over
    // the whole spin, and the last one falls as the wheel comes to rest.
    constexpr float SECONDS = 5.5f;
    constexpr int TICKS = 100;
    constexpr float EASE_POWER = 1.6f;
    Signal signal = OneShot(SECONDS + 0.2f);
    Noise noise(161);
    int lastTick = 0;
    for (size_t i = 0; i <= FrameAt(SECONDS); ++i) {
        const float p = std::min(TimeOf(i) / SECONDS, 1.f);
        const int tick = static_cast<int>(static_cast<float>(TICKS) * (1 - std::pow(1 - p, EASE_POWER)) + 1e-4f);
        if (tick == lastTick) continue;
        lastTick = tick;
        const float loudness = noise.Range(0.7f, 1.f) * (0.55f + 0.45f * p);
        signal.Mix(Voices::Bell(noise.Range(95, 97), 0.03f, loudness * 0.6f, 1.4f, 2.f), TimeOf(i));
        signal.Mix(Thump(0.02f, 4000, 250, 162 + static_cast<uint64_t>(tick)), TimeOf(i), loudness * 0.5f);
    }
    return Finish(signal, 0.1f);
}

Signal UiStamp() {
    Signal signal = OneShot(0.5f);
    signal.Mix(Drop(0.4f, 140, 55, 13), 0, 0.8f);
    signal.Mix(Thump(0.08f, 2200, 60, 171), 0, 0.6f);
    // The rubber face meeting paper: a snap small speakers carry.
    signal.Mix(SweptNoise(0.04f, 3000, 1200, 1.2f, 172, [](float p) { return std::exp(-p * 4); }), 0, 0.8f);
    signal.Mix(Drop(0.15f, 330, 240, 30), 0.002f, 0.5f);
    // The hollow knock of the stamp's handle.
    signal.Mix(Voices::Bell(57, 0.2f, 0.35f, 1.5f, 1.5f), 0.004f);
    return Finish(signal, 0.05f);
}

Signal UiWhoosh(bool isIn) {
    Signal signal = OneShot(0.35f);
    const float fromHz = isIn ? 350.f : 3200.f;
    const float toHz = isIn ? 3200.f : 350.f;
    auto envelope = [isIn](float p) {
        const float shape = isIn ? p : 1 - p;
        return std::pow(std::sin(3.14159f * p), 0.8f) * (0.4f + 0.6f * shape);
    };
    signal.Mix(SweptNoise(0.34f, fromHz, toHz, 1.6f, isIn ? 181 : 182, envelope), 0);
    return Finish(signal, 0.02f);
}

Signal UiShoutout() {
    // A rising zip into a bright major stab: a cheer for a good landing.
    Signal signal = OneShot(0.6f);
    signal.Mix(SweptNoise(0.12f, 1200, 7000, 1.5f, 191, [](float p) { return p; }), 0, 0.4f);
    for (float note : {79.f, 83.f, 86.f, 91.f}) {
        signal.Mix(Voices::Lead(note, 0.14f, 0.4f, 5200), 0.1f);
        signal.Mix(Voices::Bell(note + 12, 0.4f, 0.15f, 2.f, 1.f), 0.1f);
    }
    return Finish(signal, 0.15f);
}

Signal CrowdCheer(bool isBig) {
    const float seconds = isBig ? 3.6f : 2.2f;
    const int voices = isBig ? 46 : 14;
    const float clapsPerSecond = isBig ? 90.f : 30.f;
    Signal signal = OneShot(seconds);
    Noise noise(isBig ? 201 : 202);
    // Each voice: a rising then falling "yeah" on a vowel, a buzzy source through two formants.
    struct Vowel {
        float first, second;
    };
    static constexpr std::array<Vowel, 4> VOWELS = {{{750, 1200}, {500, 900}, {400, 2000}, {650, 1700}}};
    for (int v = 0; v < voices; ++v) {
        const float start = noise.Range(0, seconds * 0.35f);
        const float length = noise.Range(0.6f, 1.4f);
        const float baseHz = noise.Range(140, 340);
        const Vowel vowel = VOWELS[static_cast<size_t>(noise.Uniform() * VOWELS.size()) % VOWELS.size()];
        Biquad first(Biquad::Shape::BandPass, vowel.first, 5);
        Biquad second(Biquad::Shape::BandPass, vowel.second, 6);
        float phase = 0;
        const float gain = noise.Range(0.4f, 1.f);
        for (size_t i = 0; i < FrameAt(length); ++i) {
            const float p = TimeOf(i) / length;
            phase += baseHz * (1 + 0.35f * std::sin(3.14159f * std::min(1.f, p * 1.4f))) / Signal::RATE;
            const float buzz = 2 * (phase - std::floor(phase)) - 1 + noise.White() * 0.3f;
            const float voiced = first.Process(buzz) + 0.6f * second.Process(buzz);
            signal.Add(FrameAt(start) + i, voiced * gain * std::pow(std::sin(3.14159f * p), 0.6f) * 0.5f);
        }
    }
    // A few whistles over the top of a big crowd.
    for (int w = 0; w < (isBig ? 3 : 1); ++w) {
        const float start = noise.Range(0.1f, 0.9f);
        const float hz = noise.Range(1900, 2600);
        for (size_t i = 0; i < FrameAt(0.5f); ++i) {
            const float p = TimeOf(i) / 0.5f;
            signal.Add(FrameAt(start) + i, std::sin(TAU * hz * (1 + 0.12f * p) * TimeOf(i)) * std::sin(3.14159f * p) * 0.12f);
        }
    }
    // Applause: many hands, denser at the start, thinning as it dies away.
    for (float at = 0; at < seconds - 0.3f;) {
        const float fade = 1 - at / seconds;
        signal.Mix(Voices::Clap(noise.Range(0.15f, 0.35f) * fade, static_cast<uint64_t>(at * 1e5f)), at);
        at += noise.Range(0.2f, 1.8f) / (clapsPerSecond * (0.3f + fade));
    }
    // The room: a bed of murmur that swells and falls with the cheer.
    auto bed = SweptNoise(seconds, 700, 500, 0.5f, 205, [](float p) { return std::sin(3.14159f * std::sqrt(p)) * (1 - p); });
    signal.Mix(bed, 0, 0.35f);
    return Finish(signal, 0.6f);
}

Signal UnlockLevel() {
    Signal signal = OneShot(1.4f);
    // The latch: two quick metallic clicks.
    for (float at : {0.f, 0.07f}) {
        signal.Mix(Voices::Bell(86, 0.05f, 0.5f, 3.1f, 3.f), at);
        signal.Mix(Thump(0.02f, 5000, 300, 211), at, 0.4f);
    }
    static constexpr std::array<float, 4> NOTES = {76, 80, 83, 88};
    for (size_t k = 0; k < NOTES.size(); ++k) {
        signal.Mix(Voices::Bell(NOTES[k], 0.9f, 0.55f, 2.f, 1.3f), 0.16f + static_cast<float>(k) * 0.08f);
    }
    return Finish(signal, 0.3f);
}

Signal Shimmer() {
    // Glitter: many short high partials from one bright chord, each fading in and out.
    Signal signal = OneShot(1.5f);
    Noise noise(221);
    static constexpr std::array<float, 5> NOTES = {88, 91, 93, 95, 100};
    for (int k = 0; k < 34; ++k) {
        const float at = noise.Range(0, 0.9f);
        const float hz = Voices::Hz(NOTES[static_cast<size_t>(k) % NOTES.size()] + (k % 3 == 0 ? 12.f : 0.f));
        const float length = noise.Range(0.2f, 0.5f);
        for (size_t i = 0; i < FrameAt(length); ++i) {
            const float p = TimeOf(i) / length;
            const float envelope = std::sin(3.14159f * p) * (0.6f + 0.4f * std::sin(TAU * 14 * TimeOf(i)));
            signal.Add(FrameAt(at) + i, std::sin(TAU * hz * TimeOf(i)) * envelope * 0.2f);
        }
    }
    return Finish(signal, 0.3f);
}

}  // namespace Effects
