#pragma once

#include <memory>
#include <optional>

struct Replay;

// What the next race scene to be built is: a championship race, the playback of a recorded race,
// which pays nothing, moves nothing on and records nothing, or a time trial: the player alone on a
// won track against the ghost of the best run there, which pays nothing either but is recorded.
class RaceSession {
public:
    // The next race scene plays `replay` back.
    static void SetPlayback(std::shared_ptr<const Replay> replay);
    // The race scene takes the playback as it is built; the race after it is the championship's again.
    [[nodiscard]] static std::shared_ptr<const Replay> TakePlayback();

    // The next race scene is a time trial on `track`.
    static void SetTimeTrial(int track);
    // The race scene takes the time trial's track as it is built, as it takes a playback.
    [[nodiscard]] static std::optional<int> TakeTimeTrial();
};
