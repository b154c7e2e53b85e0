#include "engine/audio/AudioClip.hpp"

#include <utility>

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include "engine/audio/AudioDevice.hpp"
#include "engine/core/Log.hpp"

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        Log::Error("sound: cannot read \"{}\": {}", path.string(), sf_strerror(nullptr));
        return nullptr;
    }
    if (info.channels != 1 && info.channels != 2) {
        Log::Error("sound: \"{}\" has {} channels; only mono and stereo play", path.string(), info.channels);
        sf_close(file);
        return nullptr;
    }
    // Compressed formats decode to floats; scale them to the full 16-bit range, clipping peaks.
    sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
    std::vector<int16_t> samples(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t read = sf_readf_short(file, samples.data(), info.frames);
    sf_close(file);
    if (read <= 0) {
        Log::Error("sound: \"{}\" holds no sound", path.string());
        return nullptr;
    }
    samples.resize(static_cast<size_t>(read) * static_cast<size_t>(info.channels));
    return FromSamples(path.stem().string(), std::move(samples), info.channels, info.samplerate);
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
    : name(std::move(clipName)), samples(std::move(interleaved)), channels(channelCount), sampleRate(rate) {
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
    alGetError();
    ALuint made = 0;
    alGenBuffers(1, &made);
    alBufferData(made, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), sampleRate);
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
