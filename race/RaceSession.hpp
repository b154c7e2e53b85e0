#pragma once

#include <memory>

struct Replay;

// What the next race scene to be built is: a championship race, or the playback of a recorded
// race, which pays nothing, moves nothing on and records nothing.
class RaceSession {
public:
    // The next race scene plays `replay` back.
    static void SetPlayback(std::shared_ptr<const Replay> replay);
    // The race scene takes the playback as it is built; the race after it is the championship's again.
    [[nodiscard]] static std::shared_ptr<const Replay> TakePlayback();
};
