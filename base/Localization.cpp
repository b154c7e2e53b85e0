/*
 * Turns saved names into shown ones and keeps three things in step: the system language override,
 * the loaded translations and the stored choice. ChooseLanguage writes all three, and
 * ApplyStartLanguage restores the first two from the store at the next launch.
 */
#include "base/Localization.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.hpp"
#include "engine/platform/SettingsStore.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "engine/platform/Translations.hpp"

std::string Localization::DefaultPlayerName() { return "Player"; }

std::string Localization::ShownPlayerName(const std::string& savedName) {
    // The search gives npos for an empty name as well as for one of only blanks and tabs. A player
    // who types exactly "Player" also sees the translated default.
    const bool isUnnamed = savedName.find_first_not_of(" \t") == std::string::npos || savedName == DefaultPlayerName();
    return isUnnamed ? Translations::Get("DEFAULT_PLAYER_NAME") : savedName;
}

std::string Localization::ShownBikeName(const std::string& bikeName) {
    std::string term = "BIKE_";
    // The cast matters for non-ASCII bytes: a plain char may be negative, and toupper is undefined
    // for such values.
    for (const char c : bikeName) term += c == ' ' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return Translations::Has(term) ? Translations::Get(term) : bikeName;
}

const std::vector<std::string>& Localization::Languages() {
    static const std::vector<std::string> codes{"en", "es", "zh-Hans"};
    return codes;
}

std::string Localization::NextLanguage() {
    const std::vector<std::string>& codes = Languages();
    const auto at = std::find(codes.begin(), codes.end(), Translations::CurrentLanguage());
    // From "zh-Hans" this wraps to "en", and a current language outside the list leads there too.
    // The end test must come first, since an end iterator can't be advanced.
    if (at == codes.end() || at + 1 == codes.end()) return codes.front();
    return *(at + 1);
}

void Localization::ChooseLanguage(const std::string& code) {
    const std::vector<std::string>& codes = Languages();
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) {
        Log::Warn("The game has no texts in '{}'; the language stays {}", code, Translations::CurrentLanguage());
        return;
    }
    // The system language decides the font switch and the splash's logo, so it follows too.
    SystemLanguage::SetOverride(code);
    Translations::SetLanguage(code);
    SettingsStore::SetString(LANGUAGE_KEY, code);
    static_cast<void>(SettingsStore::Save());
}

void Localization::ApplyStartLanguage(const std::string& commandLine) {
    if (!commandLine.empty()) {
        SystemLanguage::SetOverride(commandLine);
        return;
    }
    const std::string stored = SettingsStore::GetString(LANGUAGE_KEY);
    if (stored.empty()) return;
    const std::vector<std::string>& codes = Languages();
    if (std::find(codes.begin(), codes.end(), stored) == codes.end()) {
        Log::Warn("settings.json: '{}' under {} is not a language of the game; the system language is used", stored,
                  LANGUAGE_KEY);
        return;
    }
    SystemLanguage::SetOverride(stored);
    Translations::SetLanguage(stored);
}
