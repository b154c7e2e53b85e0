#include "engine/audio/AudioStream.hpp"

#include <algorithm>
#include <utility>

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/core/Log.hpp"

AudioStream::AudioStream(std::shared_ptr<const AudioClip> streamedClip)
    : clip(std::move(streamedClip)), generation(AudioDevice::Generation()) {
    // An unreadable file is reported once by the clip, not again by every source that tries it.
    isFinished = clip->isUnreadable || !file.Open(clip->path);
    if (!isFinished && (file.Channels() != clip->Channels() || file.SampleRate() != clip->SampleRate())) {
        Log::Error("sound: \"{}\" is no longer the sound that was loaded", clip->path.string());
        isFinished = true;
    }
    if (isFinished) {
        clip->isUnreadable = true;
        return;
    }
    alGetError();
    std::array<ALuint, BUFFER_COUNT> made{};
    alGenBuffers(BUFFER_COUNT, made.data());
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("sound: the device has no buffers left to stream \"{}\"", clip->Name());
        isFinished = true;
        return;
    }
    for (size_t i = 0; i < pieces.size(); ++i) pieces[i].buffer = made[i];
    const auto bufferFrames = static_cast<size_t>(BUFFER_SECONDS * static_cast<float>(clip->SampleRate()));
    scratch.resize(bufferFrames * static_cast<size_t>(clip->Channels()));
}

AudioStream::~AudioStream() {
    // Buffers of an older device died with it. The source must have let go of them already.
    if (pieces[0].buffer == 0 || generation != AudioDevice::Generation() || !alcGetCurrentContext()) return;
    std::array<ALuint, BUFFER_COUNT> owned{};
    for (size_t i = 0; i < pieces.size(); ++i) owned[i] = pieces[i].buffer;
    alDeleteBuffers(BUFFER_COUNT, owned.data());
}

void AudioStream::Restart(uint32_t source, bool isLooping) {
    alSourcei(source, AL_BUFFER, 0);
    head = 0;
    queuedCount = 0;
    if (pieces[0].buffer == 0 || clip->isUnreadable) return;
    isFinished = !file.Rewind();
    if (isFinished) Log::Error("sound: \"{}\" cannot be played again from its start", clip->path.string());
    nextFrame = 0;
    Refill(source, isLooping, false);
}

void AudioStream::Refill(uint32_t source, bool isLooping, bool mayStart) {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && queuedCount > 0; --processed) {
        ALuint played = 0;
        alSourceUnqueueBuffers(source, 1, &played);
        head = (head + 1) % pieces.size();
        --queuedCount;
    }
    const size_t wasQueued = queuedCount;
    while (queuedCount < pieces.size() && !isFinished) {
        Piece& piece = pieces[(head + queuedCount) % pieces.size()];
        if (!Decode(piece, isLooping)) break;
        ALuint buffer = piece.buffer;
        alSourceQueueBuffers(source, 1, &buffer);
        ++queuedCount;
    }
    if (!mayStart || queuedCount == 0) return;
    ALint deviceState = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &deviceState);
    if (deviceState != AL_STOPPED) return;
    // Everything queued was played before this refill: the frame took longer than the queue lasts.
    if (wasQueued == 0) Log::Debug("sound: \"{}\" ran dry and starts again after a long frame", clip->Name());
    alSourcePlay(source);
}

bool AudioStream::Decode(Piece& piece, bool isLooping) {
    size_t frames = file.Read(scratch);
    if (frames == 0 && isLooping && nextFrame > 0) {
        // The loop point: the next piece starts the clip again, right after this pass's last one.
        if (!file.Rewind()) {
            Log::Error("sound: \"{}\" cannot loop: its start cannot be found again", clip->path.string());
            isFinished = true;
            return false;
        }
        nextFrame = 0;
        frames = file.Read(scratch);
    }
    if (frames == 0) {
        if (nextFrame == 0) {
            Log::Error("sound: \"{}\" holds no sound", clip->path.string());
            clip->isUnreadable = true;
        }
        isFinished = true;
        return false;
    }
    piece.startFrame = nextFrame;
    piece.frames = frames;
    nextFrame += frames;
    alBufferData(piece.buffer, clip->Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, scratch.data(),
                 static_cast<ALsizei>(frames * static_cast<size_t>(clip->Channels()) * sizeof(int16_t)),
                 clip->SampleRate());
    return true;
}

float AudioStream::TimeSeconds(uint32_t source) const {
    ALint deviceState = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &deviceState);
    // Over, as a clip played whole reads once it has ended.
    if (queuedCount == 0 || (deviceState == AL_STOPPED && isFinished)) return 0;
    const Piece& last = pieces[(head + queuedCount - 1) % pieces.size()];
    size_t frame = last.startFrame + last.frames;
    // A source that ran dry reports offset 0; it stopped at the end of its queue.
    if (deviceState != AL_STOPPED) {
        ALint offset = 0;
        alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
        // The offset counts from the oldest buffer still queued, played ones included.
        auto remaining = static_cast<size_t>(std::max(offset, 0));
        for (size_t i = 0; i < queuedCount; ++i) {
            const Piece& piece = pieces[(head + i) % pieces.size()];
            if (remaining < piece.frames) {
                frame = piece.startFrame + remaining;
                break;
            }
            remaining -= piece.frames;
        }
    }
    return static_cast<float>(frame) / static_cast<float>(clip->SampleRate());
}
