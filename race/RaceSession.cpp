#include "race/RaceSession.hpp"

#include <utility>

namespace {
std::shared_ptr<const Replay> nextPlayback;
}  // namespace

void RaceSession::SetPlayback(std::shared_ptr<const Replay> replay) { nextPlayback = std::move(replay); }

std::shared_ptr<const Replay> RaceSession::TakePlayback() { return std::exchange(nextPlayback, nullptr); }
