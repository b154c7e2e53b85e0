#pragma once

// The kind of a championship track.
enum class LevelType : int { NORMAL = 0, FINALS = 1 };

// Every third track (3, 6, 9, ...) is a finals; numbers below 1 are not tracks and count as normal.
[[nodiscard]] LevelType LevelTypeOfTrack(int trackNumber);
