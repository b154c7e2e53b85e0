#include "engine/audio/AudioStream.hpp"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/VoiceMixer.hpp"
#include "engine/core/Log.hpp"

static_assert(AudioStream::BUFFER_COUNT <= VoiceMixer::MAX_QUEUED, "a voice holds every piece of its stream");

AudioStream::AudioStream(std::shared_ptr<const AudioClip> streamedClip) : clip(std::move(streamedClip)) {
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
    pieceFrames = static_cast<size_t>(BUFFER_SECONDS * static_cast<float>(clip->SampleRate()));
    const size_t pieceSamples = pieceFrames * static_cast<size_t>(clip->Channels());
    storage.resize(pieceSamples * pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) pieces[i].samples = storage.data() + i * pieceSamples;
}

AudioStream::~AudioStream() = default;

void AudioStream::Restart(uint32_t voice, bool isLooping) {
    AudioDevice::Mixer()->SetBuffer(voice, {});
    head = 0;
    queuedCount = 0;
    if (storage.empty() || clip->isUnreadable) return;
    isFinished = !file.Rewind();
    if (isFinished) Log::Error("sound: \"{}\" cannot be played again from its start", clip->path.string());
    nextFrame = 0;
    Refill(voice, isLooping, false);
}

void AudioStream::Refill(uint32_t voice, bool isLooping, bool mayStart) {
    VoiceMixer& mixer = *AudioDevice::Mixer();
    for (size_t played = mixer.UnqueuePlayed(voice); played > 0 && queuedCount > 0; --played) {
        head = (head + 1) % pieces.size();
        --queuedCount;
    }
    const size_t wasQueued = queuedCount;
    // Decoded here, into a piece the voice does not hold, and only then handed over.
    while (queuedCount < pieces.size() && !isFinished) {
        Piece& piece = pieces[(head + queuedCount) % pieces.size()];
        if (!Decode(piece, isLooping)) break;
        mixer.Queue(voice, {piece.samples, piece.frames, clip->Channels(), clip->SampleRate()});
        ++queuedCount;
    }
    if (isFinished) mixer.MarkQueueEnd(voice);
    if (!mayStart || queuedCount == 0) return;
    if (mixer.State(voice) != VoiceMixer::VoiceState::Stopped) return;
    // Everything queued was played before this refill: the frame took longer than the queue lasts.
    if (wasQueued == 0) Log::Debug("sound: \"{}\" ran dry and starts again after a long frame", clip->Name());
    mixer.Play(voice);
}

bool AudioStream::Decode(Piece& piece, bool isLooping) {
    const std::span<int16_t> into(piece.samples, pieceFrames * static_cast<size_t>(clip->Channels()));
    size_t frames = file.Read(into);
    if (frames == 0 && isLooping && nextFrame > 0) {
        // The loop point: the next piece starts the clip again, right after this pass's last one.
        if (!file.Rewind()) {
            Log::Error("sound: \"{}\" cannot loop: its start cannot be found again", clip->path.string());
            isFinished = true;
            return false;
        }
        nextFrame = 0;
        frames = file.Read(into);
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
    return true;
}

float AudioStream::TimeSeconds(uint32_t voice) const {
    const VoiceMixer& mixer = *AudioDevice::Mixer();
    const bool isStopped = mixer.State(voice) == VoiceMixer::VoiceState::Stopped;
    // Over, as a clip played whole reads once it has ended.
    if (queuedCount == 0 || (isStopped && isFinished)) return 0;
    const Piece& last = pieces[(head + queuedCount - 1) % pieces.size()];
    size_t frame = last.startFrame + last.frames;
    // A voice that ran dry stopped at the end of its queue.
    if (!isStopped) {
        // The offset counts from the oldest piece still queued, played ones included.
        auto remaining = static_cast<size_t>(std::max(mixer.OffsetFrames(voice), 0.0));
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
