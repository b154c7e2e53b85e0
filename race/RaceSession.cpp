#include "race/RaceSession.hpp"

#include <utility>

namespace {
std::shared_ptr<const Replay> nextPlayback;
std::optional<int> nextTimeTrial;
}  // namespace

void RaceSession::SetPlayback(std::shared_ptr<const Replay> replay) { nextPlayback = std::move(replay); }

std::shared_ptr<const Replay> RaceSession::TakePlayback() { return std::exchange(nextPlayback, nullptr); }

void RaceSession::SetTimeTrial(int track) { nextTimeTrial = track; }

std::optional<int> RaceSession::TakeTimeTrial() { return std::exchange(nextTimeTrial, std::nullopt); }
