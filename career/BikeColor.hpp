#pragma once

// Colour slot of a bike; the player's record has PLAYER_RED, opponents keep BLUE.
enum class BikeColor : int { BLUE = 0, PURPLE = 1, ORANGE = 2, GREEN = 3, YELLOW = 4, PLAYER_RED = 5 };
