#pragma once

#include <memory>
#include <optional>

#include "base/Services.hpp"

struct Replay;

// What the next race scene to be built is: a championship race, the playback of a recorded race,
// which pays nothing, moves nothing on and records nothing, or a time trial: the player alone on a
// won track against the ghost of the best run there, which pays nothing either but is recorded.
// One object, made with the game's services (RaceSession::Instance()).
class RaceSession : public Service<RaceSession> {
public:
    // The next race scene plays `replay` back.
    void SetPlayback(std::shared_ptr<const Replay> replay);
    // The race scene takes the playback as it is built; the race after it is the championship's again.
    [[nodiscard]] std::shared_ptr<const Replay> TakePlayback();

    // The next race scene is a time trial on `track`.
    void SetTimeTrial(int track);
    // The race scene takes the time trial's track as it is built, as it takes a playback.
    [[nodiscard]] std::optional<int> TakeTimeTrial();

private:
    std::shared_ptr<const Replay> m_NextPlayback;
    std::optional<int> m_NextTimeTrial;
};
