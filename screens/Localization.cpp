/*
 * Supplies the fixed string "Player" as the default player name.
 */
#include "screens/Localization.hpp"

std::string Localization::DefaultPlayerName() { return "Player"; }
