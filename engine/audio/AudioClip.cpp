/*
 * Loads a sound file or takes ready-made samples, and puts off decoding until something needs the
 * sound itself. Load normally checks the header at once, or leaves that to the first Header call
 * when output is forgone. Samples decodes through Decode and keeps the result, and DeviceBuffer
 * picks what a voice gets on the current output. The const methods fill mutable fields as they go,
 * so even a plain question about length can open the file.
 */
#include "engine/audio/AudioClip.hpp"

#include <system_error>
#include <utility>

#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/SoundFile.hpp"
#include "engine/audio/VoiceMixer.hpp"
#include "engine/core/Log.hpp"

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(path.stem().string(), path));
    if (AudioDevice::IsOutputForgone()) {
        // Nobody hears this run: a look at the folder, no opening or decoding.
        std::error_code error;
        // The header is still unread here; the first call to Header reads it.
        if (std::filesystem::is_regular_file(path, error)) return clip;
        Log::Error("sound: cannot read \"{}\": {}", path.string(), error ? error.message() : "no such file");
        return nullptr;
    }
    return clip->ReadHeader() ? clip : nullptr;
}

bool AudioClip::ReadHeader() const {
    // Set before the file is opened, so a header that fails is not tried again.
    isHeaderRead = true;
    SoundFile file;
    if (!file.Open(path)) return false;
    if (file.Channels() != 1 && file.Channels() != 2) {
        Log::Error("sound: \"{}\" has {} channels; only mono and stereo play", path.string(), file.Channels());
        return false;
    }
    if (file.FrameCount() == 0 || file.SampleRate() <= 0) {
        Log::Error("sound: \"{}\" holds no sound", path.string());
        return false;
    }
    // Stored only after the checks above, so a failed header leaves the format at zeros and the
    // clip's length at 0.
    format = {file.FrameCount(), file.Channels(), file.SampleRate()};
    return true;
}

const AudioClip::Format& AudioClip::Header() const {
    if (!isHeaderRead && !ReadHeader()) isUnreadable = true;
    return format;
}

std::span<const int16_t> AudioClip::Samples() const {
    // A clip made from samples has no path and is never decoded. After a failed decode the samples
    // stay empty and Decode is entered again, but isUnreadable makes it return at once.
    if (samples.empty() && !path.empty()) samples = Decode();
    return samples;
}

std::vector<int16_t> AudioClip::Decode() const {
    std::vector<int16_t> decoded;
    const Format& header = Header();
    // Tested after Header, since that call may be the one that sets it.
    if (isUnreadable) return decoded;
    if (SoundFile file; file.Open(path)) {
        decoded.resize(header.frameCount * static_cast<size_t>(header.channels));
        // Cuts the buffer to the frames really read. If a stereo header promises 1000 frames and
        // 900 arrive, 2000 samples shrink to 1800, and frameCount below becomes 900.
        decoded.resize(file.Read(decoded) * static_cast<size_t>(header.channels));
        if (decoded.empty()) Log::Error("sound: \"{}\" holds no sound", path.string());
    }
    if (decoded.empty()) {
        isUnreadable = true;
        return decoded;
    }
    decoded.shrink_to_fit();
    format.frameCount = decoded.size() / static_cast<size_t>(header.channels);
    return decoded;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> interleaved, int channels,
                                                  int sampleRate) {
    // The constructor divides by the channel count, so a zero must be stopped here.
    if ((channels != 1 && channels != 2) || sampleRate <= 0 || interleaved.empty()) {
        Log::Error("sound: clip \"{}\" needs samples, one or two channels and a sample rate", name);
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(interleaved), channels, sampleRate));
}

// Members are initialised in declaration order, so samples is already filled when format takes its
// size; the moved-from parameter could not be used for that. With isHeaderRead true, Header never
// tries to open the empty path.
AudioClip::AudioClip(std::string clipName, std::vector<int16_t> interleaved, int channelCount, int rate)
    : name(std::move(clipName)),
      samples(std::move(interleaved)),
      format{samples.size() / static_cast<size_t>(channelCount), channelCount, rate},
      isHeaderRead(true) {}

AudioClip::AudioClip(std::string clipName, std::filesystem::path file)
    : name(std::move(clipName)), path(std::move(file)) {}

// The silent output needs only the length, so even a long clip is not streamed there.
bool AudioClip::PlaysFromStream() const { return IsStreamed() && AudioDevice::Output() != AudioOutput::Silent; }

PcmView AudioClip::DeviceBuffer() const {
    const Format& header = Header();
    if (isUnreadable || PlaysFromStream()) return {};
    // The silent device only keeps time: the clip's length is all it needs.
    if (AudioDevice::Output() == AudioOutput::Silent) return {nullptr, header.frameCount, header.channels, header.sampleRate};
    const std::span<const int16_t> decoded = Samples();
    if (decoded.empty()) return {};
    // The view points into the clip's own samples, so the clip must outlive its use. The frame
    // count is read after Samples, because decoding may have lowered it.
    return {decoded.data(), format.frameCount, format.channels, format.sampleRate};
}
