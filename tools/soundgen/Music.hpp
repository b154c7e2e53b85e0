#pragma once

#include "Signal.hpp"

// The three pieces of music, stereo loops.
namespace Music {

// Race: 126 beats a minute in E minor, 32 bars (about a minute) in four sections.
[[nodiscard]] Signal Race();
// Menus: 98 beats a minute, an easy electric-piano groove in C major, 24 bars.
[[nodiscard]] Signal Menu();
// The countdown: 120 beats a minute in E minor, 16 bars (32 s) at one level, so the
// countdown's beeps (one a second) fall on every other beat.
[[nodiscard]] Signal Prerace();

}  // namespace Music
