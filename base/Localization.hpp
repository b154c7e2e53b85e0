#pragma once

#include <string>
#include <string_view>
#include <vector>

// The game's own localisation helpers: the player's name as shown, and the language the player
// chose in the settings. Every other text comes from Translations by term.
class Localization {
public:
    // The settings-store key of the language the player chose; absent until they choose one.
    static constexpr std::string_view LANGUAGE_KEY = "LANGUAGE";

    // The name a new save starts with. Fixed rather than translated, so a save does not depend on
    // the language of the machine that created it; it is shown translated (ShownPlayerName).
    [[nodiscard]] static std::string DefaultPlayerName();
    // The saved name as the player sees it: the translated default while they have not named
    // themselves (the stored default or an empty name), else their own.
    [[nodiscard]] static std::string ShownPlayerName(const std::string& savedName);
    // A catalogue bike's name as the player sees it: the term "BIKE_" + its name in capitals with
    // underscores for blanks ("Blue Heron" is BIKE_BLUE_HERON); a bike without a term shows its own name.
    [[nodiscard]] static std::string ShownBikeName(const std::string& bikeName);

    // The languages the game ships, in the order the settings switch steps through them.
    [[nodiscard]] static const std::vector<std::string>& Languages();
    // The one after the current language, wrapping.
    [[nodiscard]] static std::string NextLanguage();
    // Texts, fonts and the remembered choice follow `code` from now on; the screens built after
    // this show it.
    static void ChooseLanguage(const std::string& code);
    // At start-up, after the data folder is known: the remembered choice, unless `commandLine`
    // names one (it wins for this run and is not remembered). An unknown stored code is ignored.
    static void ApplyStartLanguage(const std::string& commandLine);
};
