#include "engine/audio/AudioDevice.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"

namespace {

// The silent device mixes mono at a low rate: nobody hears it, it only has to keep time.
constexpr int SILENT_SAMPLE_RATE = 22050;
// A longer stall than this is not caught up on: sources just play on from where they were.
constexpr double MAX_CATCH_UP_SECONDS = 0.25;

// Voices asked of every context. The game sounds a few dozen effects at most, and the music is the
// only stereo piece. No effect sends: nothing is reverberated, and each send costs every voice
// its own filter state. (The library may keep more voices than asked; it never keeps fewer.)
constexpr ALCint MONO_VOICES = AudioDevice::MAX_VOICES - 4;
constexpr ALCint STEREO_VOICES = 4;

// The context attributes every device gets, then `extra` (pairs), then the closing zero.
std::vector<ALCint> ContextAttributes(std::initializer_list<ALCint> extra) {
    std::vector<ALCint> attributes{ALC_MONO_SOURCES, MONO_VOICES, ALC_STEREO_SOURCES, STEREO_VOICES,
                                   ALC_MAX_AUXILIARY_SENDS, 0};
    attributes.insert(attributes.end(), extra);
    attributes.push_back(0);
    return attributes;
}

struct State {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    AudioOutput output = AudioOutput::None;
    int sampleRate = 0;
    bool isPaused = false;
    uint64_t generation = 0;
    std::vector<AudioSource*> sources;
    std::vector<AudioClip*> clips;
    std::chrono::steady_clock::time_point lastKeepTime;
    std::array<float, 1024> scratch{};
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    // Nobody listens to this process: the silent device needs no mixer at all.
    bool isOutputForgone = false;
};

// Never destroyed, so clips and sources released during static teardown still find it.
State& GetState() {
    static State* state = new State;
    return *state;
}

template <class F>
F LoadAlcFunction(const char* name) {
    return reinterpret_cast<F>(alcGetProcAddress(nullptr, name));
}

// A device that mixes only when asked to, in float frames.
bool OpenLoopbackDevice(State& state, int channels, int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto open = LoadAlcFunction<LPALCLOOPBACKOPENDEVICESOFT>("alcLoopbackOpenDeviceSOFT");
    state.renderSamples = LoadAlcFunction<LPALCRENDERSAMPLESSOFT>("alcRenderSamplesSOFT");
    if (!open || !state.renderSamples) return false;
    ALCdevice* device = open(nullptr);
    if (!device) return false;
    const std::vector<ALCint> attributes = ContextAttributes({ALC_FORMAT_CHANNELS_SOFT,
                                                              channels == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT,
                                                              ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY,
                                                              sampleRate});
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (!context) {
        alcCloseDevice(device);
        return false;
    }
    state.device = device;
    state.context = context;
    state.sampleRate = sampleRate;
    return true;
}

void FinishOpening(State& state, AudioOutput output) {
    // Closed at exit, so the library does not report a device left open.
    static const bool isCloseRegistered = std::atexit([] { AudioDevice::Close(); }) == 0;
    (void)isCloseRegistered;
    alcMakeContextCurrent(state.context);
    // Sounds are not placed in space: every source plays at the listener, unattenuated.
    alDistanceModel(AL_NONE);
    state.output = output;
    state.lastKeepTime = std::chrono::steady_clock::now();
    ++state.generation;
}

}  // namespace

AudioOutput AudioDevice::EnsureOpen() {
    State& state = GetState();
    if (state.output != AudioOutput::None) return state.output;
    if (ALCdevice* device = alcOpenDevice(nullptr)) {
        if (ALCcontext* context = alcCreateContext(device, ContextAttributes({}).data())) {
            state.device = device;
            state.context = context;
            ALCint frequency = DEFAULT_SAMPLE_RATE;
            alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
            state.sampleRate = frequency;
            FinishOpening(state, AudioOutput::Speakers);
            Log::Info("audio: playing on \"{}\"", alcGetString(device, ALC_DEVICE_SPECIFIER));
            return state.output;
        }
        alcCloseDevice(device);
    }
    Log::Info("audio: no sound output could be opened; the game runs silent");
    OpenSilent();
    return state.output;
}

void AudioDevice::OpenSilent() {
    Close();
    State& state = GetState();
    if (state.isOutputForgone) {
        // No library context (its voices alone are megabytes): sources keep their settings and
        // state without handles, looping ones playing on and one-shots over at once.
        state.output = AudioOutput::Silent;
        ++state.generation;
        return;
    }
    if (OpenLoopbackDevice(state, 1, SILENT_SAMPLE_RATE)) {
        FinishOpening(state, AudioOutput::Silent);
        return;
    }
    // Not even a loopback device: sources still keep their settings and state, with no handles.
    state.output = AudioOutput::Silent;
    ++state.generation;
    Log::Warn("audio: OpenAL could not open any device; the game runs silent");
}

void AudioDevice::ForgoSystemOutput() {
    // Read once, when the library first starts. A list naming no backend leaves only loopback
    // devices, which are all the silent device needs.
    setenv("ALSOFT_DRIVERS", "none", 1);
    GetState().isOutputForgone = true;
}

void AudioDevice::OpenLoopback(int sampleRate) {
    Close();
    State& state = GetState();
    if (!OpenLoopbackDevice(state, 2, sampleRate)) {
        Log::Error("audio: the loopback device could not be opened");
        state.output = AudioOutput::Silent;
        ++state.generation;
        return;
    }
    FinishOpening(state, AudioOutput::Loopback);
}

void AudioDevice::Close() {
    State& state = GetState();
    if (state.context) {
        alcMakeContextCurrent(state.context);
        for (AudioSource* source : state.sources) source->ReleaseHandle();
        for (AudioClip* clip : state.clips) clip->ReleaseHandle();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(state.context);
        alcCloseDevice(state.device);
    } else {
        for (AudioSource* source : state.sources) source->ReleaseHandle();
    }
    state.context = nullptr;
    state.device = nullptr;
    state.output = AudioOutput::None;
    state.sampleRate = 0;
    ++state.generation;
}

AudioOutput AudioDevice::Output() { return GetState().output; }

int AudioDevice::SampleRate() { return GetState().sampleRate; }

void AudioDevice::Render(std::span<float> interleavedStereo) {
    State& state = GetState();
    if (state.output != AudioOutput::Loopback || !state.device) {
        std::fill(interleavedStereo.begin(), interleavedStereo.end(), 0.f);
        return;
    }
    state.renderSamples(state.device, interleavedStereo.data(), static_cast<ALCsizei>(interleavedStereo.size() / 2));
}

void AudioDevice::SetPaused(bool isPaused) {
    State& state = GetState();
    if (state.isPaused == isPaused) return;
    state.isPaused = isPaused;
    for (AudioSource* source : state.sources) source->HoldForGlobalPause(isPaused);
}

bool AudioDevice::IsPaused() { return GetState().isPaused; }

uint64_t AudioDevice::Generation() { return GetState().generation; }

void AudioDevice::Track(AudioSource& source) { GetState().sources.push_back(&source); }

void AudioDevice::Untrack(AudioSource& source) {
    auto& sources = GetState().sources;
    if (auto found = std::find(sources.begin(), sources.end(), &source); found != sources.end()) {
        *found = sources.back();
        sources.pop_back();
    }
}

void AudioDevice::Track(AudioClip& clip) { GetState().clips.push_back(&clip); }

void AudioDevice::Untrack(AudioClip& clip) {
    auto& clips = GetState().clips;
    if (auto found = std::find(clips.begin(), clips.end(), &clip); found != clips.end()) {
        *found = clips.back();
        clips.pop_back();
    }
}

void AudioDevice::KeepTime() {
    State& state = GetState();
    if (state.output != AudioOutput::Silent || !state.device) return;
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = std::min(std::chrono::duration<double>(now - state.lastKeepTime).count(),
                                    MAX_CATCH_UP_SECONDS);
    auto frames = static_cast<size_t>(elapsed * state.sampleRate);
    // Asked many times a frame; mixing a few frames at a time would only cost.
    if (frames < 64) return;
    state.lastKeepTime = now;
    while (frames > 0) {
        const size_t chunk = std::min(frames, state.scratch.size());
        state.renderSamples(state.device, state.scratch.data(), static_cast<ALCsizei>(chunk));
        frames -= chunk;
    }
}

void AudioDevice::RefreshGains() {
    for (AudioSource* source : GetState().sources) source->ApplyGain();
}
