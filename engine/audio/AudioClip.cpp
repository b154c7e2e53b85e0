#include "engine/audio/AudioClip.hpp"

#include <algorithm>
#include <utility>

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include "engine/audio/AudioDevice.hpp"
#include "engine/core/Log.hpp"

namespace {

// The silent device only keeps time, so it gets a buffer of silence as long as the clip at this
// low rate instead of the decoded clip.
constexpr int SILENT_BUFFER_RATE = 2000;

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        Log::Error("sound: cannot read \"{}\": {}", path.string(), sf_strerror(nullptr));
        return nullptr;
    }
    sf_close(file);
    if (info.channels != 1 && info.channels != 2) {
        Log::Error("sound: \"{}\" has {} channels; only mono and stereo play", path.string(), info.channels);
        return nullptr;
    }
    if (info.frames <= 0 || info.samplerate <= 0) {
        Log::Error("sound: \"{}\" holds no sound", path.string());
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(path.stem().string(), path, static_cast<size_t>(info.frames),
                                                    info.channels, info.samplerate));
}

std::span<const int16_t> AudioClip::Samples() const {
    if (path.empty()) return samples;
    const std::filesystem::path file = std::move(path);
    path.clear();
    SF_INFO info{};
    SNDFILE* handle = sf_open(file.c_str(), SFM_READ, &info);
    if (!handle) {
        Log::Error("sound: cannot read \"{}\": {}", file.string(), sf_strerror(nullptr));
        return samples;
    }
    // Compressed formats decode to floats; scale them to the full 16-bit range, clipping peaks.
    sf_command(handle, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
    samples.resize(frameCount * static_cast<size_t>(channels));
    const sf_count_t read = sf_readf_short(handle, samples.data(), static_cast<sf_count_t>(frameCount));
    sf_close(handle);
    if (read <= 0) {
        Log::Error("sound: \"{}\" holds no sound", file.string());
        samples.clear();
        return samples;
    }
    samples.resize(static_cast<size_t>(read) * static_cast<size_t>(channels));
    frameCount = static_cast<size_t>(read);
    return samples;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> interleaved, int channels,
                                                  int sampleRate) {
    if ((channels != 1 && channels != 2) || sampleRate <= 0 || interleaved.empty()) {
        Log::Error("sound: clip \"{}\" needs samples, one or two channels and a sample rate", name);
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(interleaved), channels, sampleRate));
}

AudioClip::AudioClip(std::string clipName, std::vector<int16_t> interleaved, int channelCount, int rate)
    : name(std::move(clipName)),
      samples(std::move(interleaved)),
      frameCount(samples.size() / static_cast<size_t>(channelCount)),
      channels(channelCount),
      sampleRate(rate) {
    AudioDevice::Track(*this);
}

AudioClip::AudioClip(std::string clipName, std::filesystem::path file, size_t frames, int channelCount, int rate)
    : name(std::move(clipName)), path(std::move(file)), frameCount(frames), channels(channelCount), sampleRate(rate) {
    AudioDevice::Track(*this);
}

AudioClip::~AudioClip() {
    ReleaseHandle();
    AudioDevice::Untrack(*this);
}

uint32_t AudioClip::BufferHandle() const {
    if (buffer != 0 && bufferGeneration == AudioDevice::Generation()) return buffer;
    buffer = 0;
    AudioDevice::EnsureOpen();
    if (AudioDevice::Output() == AudioOutput::None || !alcGetCurrentContext()) return 0;
    const bool isSilent = AudioDevice::Output() == AudioOutput::Silent;
    std::vector<int16_t> silence;
    if (isSilent) {
        // Rounded up, so a one-shot never ends before its length.
        const auto frames = (static_cast<uint64_t>(frameCount) * SILENT_BUFFER_RATE +
                             static_cast<uint64_t>(sampleRate) - 1) / static_cast<uint64_t>(sampleRate);
        silence.assign(std::max<size_t>(static_cast<size_t>(frames), 1), 0);
    }
    const std::span<const int16_t> data = isSilent ? std::span<const int16_t>(silence) : Samples();
    if (data.empty()) return 0;
    alGetError();
    ALuint made = 0;
    alGenBuffers(1, &made);
    alBufferData(made, isSilent || channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, data.data(),
                 static_cast<ALsizei>(data.size() * sizeof(int16_t)), isSilent ? SILENT_BUFFER_RATE : sampleRate);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        Log::Error("sound: clip \"{}\" could not be handed to the device ({})", name, alGetString(error));
        if (made != 0) alDeleteBuffers(1, &made);
        return 0;
    }
    buffer = made;
    bufferGeneration = AudioDevice::Generation();
    return buffer;
}

void AudioClip::ReleaseHandle() const {
    // A handle from an older device died with it.
    if (buffer != 0 && bufferGeneration == AudioDevice::Generation() && alcGetCurrentContext()) {
        ALuint owned = buffer;
        alDeleteBuffers(1, &owned);
    }
    buffer = 0;
}
