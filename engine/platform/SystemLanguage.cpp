/*
 * Maps a locale string to one of a few known languages and to a translation code. Each query takes
 * the string afresh, from the process-wide override when one is set and otherwise from the
 * environment, cuts it into a lower-case language and remainder, and matches these against fixed
 * names. Nothing is cached here, so a changed override shows in the next query, but not in an
 * answer a caller has stored.
 */
#include "engine/platform/SystemLanguage.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace {

std::optional<std::string>& Override() {
    static std::optional<std::string> locale;
    return locale;
}

std::string Lower(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return lowered;
}

// "zh_CN.UTF-8@euro" -> {"zh", "cn"}; "zh-Hans" -> {"zh", "hans"}. Lower case throughout.
struct LocaleParts {
    std::string language;
    std::string rest;
};

LocaleParts Split(std::string_view locale) {
    // A missing mark gives npos, the largest value, so min picks whichever mark comes first, and
    // substr keeps the whole text when there is neither.
    locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
    const std::size_t separator = locale.find_first_of("_-");
    if (separator == std::string_view::npos) return {Lower(locale), {}};
    return {Lower(locale.substr(0, separator)), Lower(locale.substr(separator + 1))};
}

std::string CurrentLocale() {
    if (Override()) return *Override();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable that is set but empty is passed over, so an empty LC_ALL still lets LANG
        // decide.
        if (const char* value = std::getenv(name); value && *value) return value;
    }
    return {};
}

}  // namespace

Language SystemLanguage::FromLocale(std::string_view locale) {
    const LocaleParts parts = Split(locale);
    const std::string& language = parts.language;
    if (language.empty() || language == "c" || language == "posix" || language == "en") return Language::English;
    if (language == "es") return Language::Spanish;
    if (language == "ja") return Language::Japanese;
    if (language == "zh") {
        // The script wins over the region; without either, mainland usage is the common case.
        const std::string& rest = parts.rest;
        // Split cuts at the first separator only, so the rest may hold a region after the script:
        // "zh-Hant-HK" leaves "hant-hk", which only a prefix test matches.
        if (rest.starts_with("hant")) return Language::Chinese;
        if (rest.starts_with("hans")) return Language::ChineseSimplified;
        if (rest == "tw" || rest == "hk" || rest == "mo") return Language::Chinese;
        return Language::ChineseSimplified;
    }
    return Language::Other;
}

std::string_view SystemLanguage::CodeOf(Language language) {
    switch (language) {
        case Language::English: return "en";
        case Language::ChineseSimplified: return "zh-Hans";
        case Language::Chinese: return "zh-Hant";
        case Language::Japanese: return "ja";
        case Language::Spanish: return "es";
        case Language::Other: return {};
    }
    return {};
}

Language SystemLanguage::Get() { return FromLocale(CurrentLocale()); }

std::string SystemLanguage::Code() {
    const std::string locale = CurrentLocale();
    const Language language = FromLocale(locale);
    // CodeOf has no text for Other, so the code comes from the locale itself, without its region:
    // "pt_BR.UTF-8" gives "pt".
    if (language == Language::Other) return Split(locale).language;
    return std::string(CodeOf(language));
}

void SystemLanguage::SetOverride(std::string_view codeOrLocale) {
    if (codeOrLocale.empty()) {
        Override().reset();
    } else {
        Override() = std::string(codeOrLocale);
    }
}

void SystemLanguage::ClearOverride() { Override().reset(); }
