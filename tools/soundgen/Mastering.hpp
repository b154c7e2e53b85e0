#pragma once

#include "Signal.hpp"
#include "SoundRoles.hpp"

// Brings a finished sound to its role's level: no DC, the role's loudness, and peaks held under
// the role's true-peak ceiling by a soft clip that only bends the loudest moments.
void Master(Signal& signal, const RoleLevel& role);
