#pragma once

// The three looks a grand prix is raced in; the values index the environment assets.
enum class EnvType : int { DESERT = 0, ICE = 1, BEACH = 2 };

inline constexpr int ENV_TYPE_COUNT = 3;
