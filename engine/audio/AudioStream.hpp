#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/SoundFile.hpp"

class AudioClip;

// Feeds one device voice from a long clip's file through a few short pieces, so the clip is never
// in memory whole. Each source playing the clip has its own stream, as it has its own read
// position. Made and used on the main thread only, while the device that made it is open: it
// decodes ahead into pieces the voice does not hold, and the audio thread only reads queued ones.
class AudioStream {
public:
    // How far ahead the voice is fed: the longest frame that passes without a gap in the sound
    // is BUFFER_COUNT - 1 pieces long (at pitch 1; a higher pitch uses them up faster). A frame
    // of the game is a few tens of milliseconds at worst, a scene load a few tenths of a second.
    static constexpr int BUFFER_COUNT = 4;
    static constexpr float BUFFER_SECONDS = 0.25f;

    // Opens the clip's file; an unreadable one is reported once and the stream stays silent.
    explicit AudioStream(std::shared_ptr<const AudioClip> streamedClip);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Empties `voice`'s queue and queues the clip from its start. The voice is left stopped.
    void Restart(uint32_t voice, bool isLooping);
    // Requeues the pieces `voice` has played with what follows; with `mayStart`, a voice that ran
    // dry during a long frame starts again on them. Cheap when nothing has been played.
    void Refill(uint32_t voice, bool isLooping, bool mayStart);
    // Where `voice` is in the clip, in seconds.
    [[nodiscard]] float TimeSeconds(uint32_t voice) const;
    // All there is has been queued: the end of a clip that does not loop, or an unreadable file.
    [[nodiscard]] bool IsFinished() const { return isFinished; }

private:
    // One piece's worth of the clip, in its slice of `storage`; never crosses the loop point, so a
    // position inside it is just `startFrame` plus the offset.
    struct Piece {
        int16_t* samples = nullptr;
        size_t startFrame = 0;
        size_t frames = 0;
    };

    // Decodes what comes next into `piece`; false when nothing is left to queue.
    bool Decode(Piece& piece, bool isLooping);
    // Marks the end once nothing is left, so the voice knows running out is no underrun.
    void Finish(uint32_t voice);

    std::shared_ptr<const AudioClip> clip;
    SoundFile file;
    // In queue order from `head`; the first `queuedCount` are on the source.
    std::array<Piece, BUFFER_COUNT> pieces{};
    size_t head = 0;
    size_t queuedCount = 0;
    // The clip frame the decoder reads next.
    size_t nextFrame = 0;
    bool isFinished = false;
    size_t pieceFrames = 0;
    // Every piece's samples, allocated once.
    std::vector<int16_t> storage;
};
