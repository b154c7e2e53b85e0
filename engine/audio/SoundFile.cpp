#include "engine/audio/SoundFile.hpp"

#include <sndfile.h>

#include "engine/core/Log.hpp"

// Last: routes the media library calls below through the table that opens them when first used.
#include "engine/platform/internal/MediaCalls.hpp"

bool SoundFile::Open(const std::filesystem::path& path) {
    if (file) sf_close(file);
    channels = 0;
    sampleRate = 0;
    frameCount = 0;
    SF_INFO info{};
    file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        Log::Error("sound: cannot read \"{}\": {}", path.string(), sf_strerror(nullptr));
        return false;
    }
    // Compressed formats decode to floats, which may overshoot full scale a little: clip those
    // peaks instead of letting them wrap around. (Scaling to the file's own peak instead would
    // decode the whole file on every open.)
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    channels = info.channels;
    sampleRate = info.samplerate;
    frameCount = info.frames > 0 ? static_cast<size_t>(info.frames) : 0;
    return true;
}

SoundFile::~SoundFile() {
    if (file) sf_close(file);
}

size_t SoundFile::Read(std::span<int16_t> interleaved) {
    if (!file || channels <= 0) return 0;
    const auto frames = static_cast<sf_count_t>(interleaved.size() / static_cast<size_t>(channels));
    const sf_count_t read = sf_readf_short(file, interleaved.data(), frames);
    return read > 0 ? static_cast<size_t>(read) : 0;
}

bool SoundFile::Rewind() { return file && sf_seek(file, 0, SEEK_SET) == 0; }
