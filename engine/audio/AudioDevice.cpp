#include "engine/audio/AudioDevice.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/VoiceMixer.hpp"
#include "engine/core/Log.hpp"

// Last: routes the media library calls below through the table that opens them when first used.
#include "engine/platform/internal/MediaCalls.hpp"

namespace {

// The silent device keeps time at this rate: nobody hears it, it only has to count frames.
constexpr int SILENT_SAMPLE_RATE = 22050;
// A longer stall than this is not caught up on: sources just play on from where they were.
constexpr double MAX_CATCH_UP_SECONDS = 0.25;
// Frames the system asks of the mix at a time: about 23 ms at 44.1 kHz, short enough that an
// effect sounds with its cue, long enough that a busy machine does not starve the speakers.
constexpr Uint16 SPEAKER_BLOCK_FRAMES = 1024;

struct State {
    AudioOutput output = AudioOutput::None;
    int sampleRate = 0;
    bool isPaused = false;
    uint64_t generation = 0;
    std::vector<AudioSource*> sources;
    std::unique_ptr<VoiceMixer> mixer;
    // The system's output while it plays to the speakers; its thread calls FillSpeakers.
    SDL_AudioDeviceID speakers = 0;
    std::chrono::steady_clock::time_point lastKeepTime;
    // Nobody listens to this process: the silent device needs no mixer at all.
    bool isOutputForgone = false;
};

// Never destroyed, so sources released during static teardown still find it.
State& GetState() {
    static State* state = new State;
    return *state;
}

// On the system's audio thread.
void FillSpeakers(void* mixer, Uint8* stream, int length) {
    const std::span<float> out(reinterpret_cast<float*>(stream), static_cast<size_t>(length) / sizeof(float));
    std::fill(out.begin(), out.end(), 0.f);
    static_cast<VoiceMixer*>(mixer)->Mix(out);
}

void FinishOpening(State& state, AudioOutput output, int sampleRate) {
    // Closed at exit, so the system's audio thread stops before the mixer it reads goes.
    static const bool isCloseRegistered = std::atexit([] { AudioDevice::Close(); }) == 0;
    (void)isCloseRegistered;
    state.output = output;
    state.sampleRate = sampleRate;
    state.lastKeepTime = std::chrono::steady_clock::now();
    ++state.generation;
}

// The system's default output in float stereo at the rate it likes; false when there is none.
bool OpenSpeakers(State& state) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("audio: no sound system: {}", SDL_GetError());
        return false;
    }
    // The mixer exists before the thread that calls it. The system converts from this rate and
    // format if its own differ.
    auto mixer = std::make_unique<VoiceMixer>(AudioDevice::DEFAULT_SAMPLE_RATE, AudioDevice::MAX_VOICES);
    SDL_AudioSpec wanted{};
    wanted.freq = AudioDevice::DEFAULT_SAMPLE_RATE;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = SPEAKER_BLOCK_FRAMES;
    wanted.callback = FillSpeakers;
    wanted.userdata = mixer.get();
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        Log::Info("audio: no sound output: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    state.mixer = std::move(mixer);
    state.speakers = device;
    FinishOpening(state, AudioOutput::Speakers, wanted.freq);
    // Opened paused: sound starts once everything above is in place.
    SDL_PauseAudioDevice(device, 0);
    Log::Info("audio: playing through \"{}\"", SDL_GetCurrentAudioDriver());
    return true;
}

}  // namespace

AudioOutput AudioDevice::EnsureOpen() {
    State& state = GetState();
    if (state.output != AudioOutput::None) return state.output;
    if (state.isOutputForgone || !OpenSpeakers(state)) {
        if (!state.isOutputForgone) Log::Info("audio: no sound output could be opened; the game runs silent");
        OpenSilent();
    }
    return state.output;
}

void AudioDevice::OpenSilent() {
    Close();
    State& state = GetState();
    // Forgone, not even a mixer: sources keep their settings and state without handles, looping
    // ones playing on and one-shots over at once.
    if (!state.isOutputForgone) state.mixer = std::make_unique<VoiceMixer>(SILENT_SAMPLE_RATE, MAX_VOICES);
    FinishOpening(state, AudioOutput::Silent, state.isOutputForgone ? 0 : SILENT_SAMPLE_RATE);
}

void AudioDevice::ForgoSystemOutput() { GetState().isOutputForgone = true; }

bool AudioDevice::IsOutputForgone() { return GetState().isOutputForgone; }

void AudioDevice::OpenLoopback(int sampleRate) {
    Close();
    State& state = GetState();
    state.mixer = std::make_unique<VoiceMixer>(sampleRate, MAX_VOICES);
    FinishOpening(state, AudioOutput::Loopback, sampleRate);
}

void AudioDevice::Close() {
    State& state = GetState();
    if (state.speakers != 0) {
        // Waits for the audio thread to be done with the mixer.
        SDL_CloseAudioDevice(state.speakers);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state.speakers = 0;
    }
    for (AudioSource* source : state.sources) source->ReleaseHandle();
    state.mixer.reset();
    state.output = AudioOutput::None;
    state.sampleRate = 0;
    ++state.generation;
}

AudioOutput AudioDevice::Output() { return GetState().output; }

int AudioDevice::SampleRate() { return GetState().sampleRate; }

VoiceMixer* AudioDevice::Mixer() { return GetState().mixer.get(); }

void AudioDevice::Render(std::span<float> interleavedStereo) {
    std::fill(interleavedStereo.begin(), interleavedStereo.end(), 0.f);
    State& state = GetState();
    if (state.output == AudioOutput::Loopback && state.mixer) state.mixer->Mix(interleavedStereo);
}

void AudioDevice::SetPaused(bool isPaused) {
    State& state = GetState();
    if (state.isPaused == isPaused) return;
    state.isPaused = isPaused;
    for (AudioSource* source : state.sources) source->HoldForGlobalPause(isPaused);
}

bool AudioDevice::IsPaused() { return GetState().isPaused; }

uint64_t AudioDevice::Generation() { return GetState().generation; }

uint64_t AudioDevice::Underruns() {
    const State& state = GetState();
    return state.mixer ? state.mixer->Underruns() : 0;
}

void AudioDevice::Track(AudioSource& source) { GetState().sources.push_back(&source); }

void AudioDevice::Untrack(AudioSource& source) {
    auto& sources = GetState().sources;
    if (auto found = std::find(sources.begin(), sources.end(), &source); found != sources.end()) {
        *found = sources.back();
        sources.pop_back();
    }
}

void AudioDevice::KeepTime() {
    State& state = GetState();
    if (state.output != AudioOutput::Silent || !state.mixer) return;
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = std::min(std::chrono::duration<double>(now - state.lastKeepTime).count(),
                                    MAX_CATCH_UP_SECONDS);
    const auto frames = static_cast<size_t>(elapsed * state.sampleRate);
    // Asked many times a frame; moving on a few frames at a time would only cost.
    if (frames < 64) return;
    state.lastKeepTime = now;
    state.mixer->Advance(frames);
}

void AudioDevice::RefreshGains() {
    for (AudioSource* source : GetState().sources) source->ApplyGain();
}
