/*
 * Makes positive multiples of 3 finals; the sign test excludes 0.
 */
#include "career/LevelType.hpp"

LevelType LevelTypeOfTrack(int trackNumber) {
    return trackNumber > 0 && trackNumber % 3 == 0 ? LevelType::FINALS : LevelType::NORMAL;
}
