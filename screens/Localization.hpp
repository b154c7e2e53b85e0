#pragma once

#include <string>

// The game's own localisation helpers; every other text comes from Translations by term.
class Localization {
public:
    // The name a new save starts with. Fixed rather than translated, so a save does not depend on
    // the language of the machine that created it.
    [[nodiscard]] static std::string DefaultPlayerName();
};
