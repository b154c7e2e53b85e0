/*
 * Makes clips from files or from samples and hands them to OpenAL as buffers on demand. Load keeps
 * only the path and the header's figures; Decode reads the body later, either for Samples, which
 * keeps the result, or for BufferHandle, which drops it after the upload. A buffer is stored with
 * the device generation it was made under, so BufferHandle can tell a handle of a replaced device
 * from a live one. Both constructors register the clip with AudioDevice, whose Close calls
 * ReleaseHandle on it.
 */
#include "engine/audio/AudioClip.hpp"

#include <algorithm>
#include <utility>

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/SoundFile.hpp"
#include "engine/core/Log.hpp"

namespace {

// The silent device only keeps time, so it gets a buffer of silence as long as the clip at this
// low rate instead of the decoded clip.
constexpr int SILENT_BUFFER_RATE = 2000;

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    SoundFile file;
    if (!file.Open(path)) return nullptr;
    if (file.Channels() != 1 && file.Channels() != 2) {
        Log::Error("sound: \"{}\" has {} channels; only mono and stereo play", path.string(), file.Channels());
        return nullptr;
    }
    // LengthSeconds and BufferHandle divide by the sample rate, so a rate of zero must not get
    // past here.
    if (file.FrameCount() == 0 || file.SampleRate() <= 0) {
        Log::Error("sound: \"{}\" holds no sound", path.string());
        return nullptr;
    }
    auto clip = std::shared_ptr<AudioClip>(
        new AudioClip(path.stem().string(), path, file.FrameCount(), file.Channels(), file.SampleRate()));
    // At 44100 Hz, 308700 frames are exactly 7 seconds and stream, while 300000 frames (about 6.8
    // seconds) share one buffer. FromSamples leaves the flag false, as such a clip has no file to
    // stream from.
    clip->isStreamed = clip->LengthSeconds() >= STREAM_MIN_SECONDS;
    return clip;
}

std::span<const int16_t> AudioClip::Samples() const {
    // The span points into the clip's own vector, so it must not outlive the clip. After a failed
    // decode the vector stays empty, and isUnreadable makes later calls return without opening the
    // file again.
    if (samples.empty() && !path.empty()) samples = Decode();
    return samples;
}

std::vector<int16_t> AudioClip::Decode() const {
    std::vector<int16_t> decoded;
    if (isUnreadable) return decoded;
    if (SoundFile file; file.Open(path)) {
        decoded.resize(frameCount * static_cast<size_t>(channels));
        // Read's result counts frames, and a body shorter than its header promises is cut to what
        // arrived: with 1000 stereo frames promised and 900 read, 2000 samples shrink to 1800 and
        // frameCount becomes 900.
        decoded.resize(file.Read(decoded) * static_cast<size_t>(channels));
        if (decoded.empty()) Log::Error("sound: \"{}\" holds no sound", path.string());
    }
    if (decoded.empty()) {
        isUnreadable = true;
        return decoded;
    }
    decoded.shrink_to_fit();
    frameCount = decoded.size() / static_cast<size_t>(channels);
    return decoded;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> interleaved, int channels,
                                                  int sampleRate) {
    if ((channels != 1 && channels != 2) || sampleRate <= 0 || interleaved.empty()) {
        Log::Error("sound: clip \"{}\" needs samples, one or two channels and a sample rate", name);
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(interleaved), channels, sampleRate));
}

// frameCount is computed from the member after the move, which works because samples is declared
// before frameCount in the class.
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

bool AudioClip::PlaysFromStream() const { return isStreamed && AudioDevice::Output() != AudioOutput::Silent; }

uint32_t AudioClip::BufferHandle() const {
    if (buffer != 0 && bufferGeneration == AudioDevice::Generation()) return buffer;
    buffer = 0;
    AudioDevice::EnsureOpen();
    // Checked after EnsureOpen, because opening a device is what settles the output that
    // PlaysFromStream depends on.
    if (AudioDevice::Output() == AudioOutput::None || !alcGetCurrentContext() || PlaysFromStream()) return 0;
    const bool isSilent = AudioDevice::Output() == AudioOutput::Silent;
    // What is handed over lives only until the device has copied it, unless Samples() kept it.
    std::vector<int16_t> handedOver;
    // Tested before the decoding branch, so the silent device never causes a decode here. One
    // second at 44100 Hz becomes 2000 zero samples, and a single frame still becomes one.
    if (isSilent) {
        // Rounded up, so a one-shot never ends before its length.
        const auto frames = (static_cast<uint64_t>(frameCount) * SILENT_BUFFER_RATE +
                             static_cast<uint64_t>(sampleRate) - 1) / static_cast<uint64_t>(sampleRate);
        handedOver.assign(std::max<size_t>(static_cast<size_t>(frames), 1), 0);
    } else if (samples.empty()) {
        handedOver = Decode();
    }
    const std::span<const int16_t> data = handedOver.empty() ? std::span<const int16_t>(samples) : handedOver;
    if (data.empty()) return 0;
    // Clears any older error, so the check below reports only on these two calls.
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
    // Stored only on success; after a failure the handle stays 0 and the next call tries again.
    buffer = made;
    bufferGeneration = AudioDevice::Generation();
    return buffer;
}

// OpenAL refuses to delete a buffer that a source still holds, so AudioDevice::Close releases the
// sources before the clips.
void AudioClip::ReleaseHandle() const {
    // A handle from an older device died with it.
    if (buffer != 0 && bufferGeneration == AudioDevice::Generation() && alcGetCurrentContext()) {
        ALuint owned = buffer;
        alDeleteBuffers(1, &owned);
    }
    buffer = 0;
}
