/*
 * Each request waits in its own slot until taken; taking it empties the slot, so a second take
 * finds nothing.
 */
#include "race/RaceSession.hpp"

#include <utility>

void RaceSession::SetPlayback(std::shared_ptr<const Replay> replay) { m_NextPlayback = std::move(replay); }

std::shared_ptr<const Replay> RaceSession::TakePlayback() { return std::exchange(m_NextPlayback, nullptr); }

void RaceSession::SetTimeTrial(int track) { m_NextTimeTrial = track; }

std::optional<int> RaceSession::TakeTimeTrial() { return std::exchange(m_NextTimeTrial, std::nullopt); }
