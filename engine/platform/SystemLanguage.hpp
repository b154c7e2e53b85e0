#pragma once

#include <string>
#include <string_view>

// The languages the game tells apart. Chinese is the traditional script (Taiwan, Hong Kong, Macau).
enum class Language { English, ChineseSimplified, Chinese, Japanese, Spanish, Other };

// The user's language, from the locale (LC_ALL, then LC_MESSAGES, then LANG: the first one set),
// or from the override that the --lang option sets. No locale, "C" and "POSIX" mean English; a
// language the game does not know is Other.
class SystemLanguage {
public:
    [[nodiscard]] static Language Get();
    // The translation table to use: "en", "zh-Hans", "zh-Hant", "ja", "es", or for Other the
    // locale's own language code ("fr" for "fr_FR.UTF-8").
    [[nodiscard]] static std::string Code();

    // Accepts a code ("zh-Hans") or a locale ("zh_CN.UTF-8"); an empty text clears the override.
    static void SetOverride(std::string_view codeOrLocale);
    static void ClearOverride();

    // Reads a locale or code: "zh_CN.UTF-8@x" -> ChineseSimplified, "zh_TW" -> Chinese, "ja_JP" -> Japanese.
    [[nodiscard]] static Language FromLocale(std::string_view locale);
    // The code of a known language; empty for Other.
    [[nodiscard]] static std::string_view CodeOf(Language language);
};
