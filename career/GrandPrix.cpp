/*
 * Groups tracks in threes by integer division: track 5 gives (5 - 1) / 3 + 1 = 2, whose finals is
 * 6.
 */
#include "career/GrandPrix.hpp"

#include <algorithm>

int GrandPrix::Of(int track) { return (ClampTrack(track) - 1) / TRACKS + 1; }

bool GrandPrix::IsFinals(int track) { return track % TRACKS == 0; }

int GrandPrix::FinalsOf(int track) { return Of(track) * TRACKS; }

bool GrandPrix::IsFirstTrack(int track) { return (track - 1) % TRACKS == 0; }

int GrandPrix::ClampTrack(int track) { return std::clamp(track, 1, LAST_TRACK); }
