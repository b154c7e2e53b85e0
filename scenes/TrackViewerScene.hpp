#pragma once

#include <string_view>

// The "TrackViewer" scene: a track of the given number in the named environment ("desert", "ice",
// "beach"), laid as in a race, with a camera following one bot. False for an unknown environment.
bool RegisterTrackViewerScene(int trackNumber, std::string_view environment);
