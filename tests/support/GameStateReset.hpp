#pragma once

#include "scenes/GameServices.hpp"

// Everything the game keeps between scenes, put back as a fresh start finds it (see
// GameServices::ResetForTests). A test that runs the game's scenes calls it first, so what an
// earlier test in the same process left behind cannot change what it sees.
inline void ResetGameStateForTests() { GameServices::ResetForTests(); }
