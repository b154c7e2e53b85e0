#pragma once

#include "career/SaveState.hpp"

// A player who spends every coin as soon as it buys something: the cheapest block first, then
// the class raise once all four bars are full. Works on the state in memory; true when the class
// was raised.
bool SpendGreedily(SaveState& state);
