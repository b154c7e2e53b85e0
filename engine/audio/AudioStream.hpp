#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/SoundFile.hpp"

class AudioClip;

// Feeds one device source from a long clip's file through a few short buffers, so the clip is
// never in memory whole. Each source playing the clip has its own stream, as it has its own read
// position. Made and used on the main thread only, while the device that made it is open.
class AudioStream {
public:
    // How far ahead the source is fed: the longest frame that passes without a gap in the sound
    // is BUFFER_COUNT - 1 buffers long (at pitch 1; a higher pitch uses them up faster). A frame
    // of the game is a few tens of milliseconds at worst, a scene load a few tenths of a second.
    static constexpr int BUFFER_COUNT = 4;
    static constexpr float BUFFER_SECONDS = 0.25f;

    // Opens the clip's file; an unreadable one is reported once and the stream stays silent.
    explicit AudioStream(std::shared_ptr<const AudioClip> streamedClip);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Empties `source`'s queue and queues the clip from its start. The source must be stopped or
    // rewound; it is not started here.
    void Restart(uint32_t source, bool isLooping);
    // Requeues the buffers `source` has played with what follows; with `mayStart`, a source
    // that ran dry during a long frame starts again on them. Cheap when nothing has been played.
    void Refill(uint32_t source, bool isLooping, bool mayStart);
    // Where `source` is in the clip, in seconds.
    [[nodiscard]] float TimeSeconds(uint32_t source) const;
    // All there is has been queued: the end of a clip that does not loop, or an unreadable file.
    [[nodiscard]] bool IsFinished() const { return isFinished; }

private:
    // One buffer's worth of the clip; never crosses the loop point, so a position inside it is
    // just `startFrame` plus the offset.
    struct Piece {
        uint32_t buffer = 0;
        size_t startFrame = 0;
        size_t frames = 0;
    };

    // Decodes what comes next into `piece`; false when nothing is left to queue.
    bool Decode(Piece& piece, bool isLooping);

    std::shared_ptr<const AudioClip> clip;
    SoundFile file;
    // In queue order from `head`; the first `queuedCount` are on the source.
    std::array<Piece, BUFFER_COUNT> pieces{};
    size_t head = 0;
    size_t queuedCount = 0;
    // The clip frame the decoder reads next.
    size_t nextFrame = 0;
    bool isFinished = false;
    std::vector<int16_t> scratch;
    uint64_t generation = 0;
};
