/*
 * Keeps the one receiver of race sounds, with a silent object as fallback, so callers need no null
 * check.
 */
#include "race/RaceSounds.hpp"

namespace {

RaceSounds silent;
RaceSounds* current = nullptr;

}  // namespace

RaceSounds& RaceSounds::Current() { return current ? *current : silent; }

void RaceSounds::SetCurrent(RaceSounds* sounds) { current = sounds; }
