#pragma once

#include "engine/core/Component.hpp"

// Marks the player's bike; only the bike assembly adds it. Other components test for it.
class IsPlayer : public Component {};
