#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>

// Term keys to text in the current language, from "<assets>/loc/<code>.json" (a flat object of
// term -> text). A term missing from the current table falls back to English, then to the key
// itself; a term found nowhere is logged once. The language is the system language until
// SetLanguage is called. Main thread only.
class Translations {
public:
    static constexpr std::string_view FALLBACK_LANGUAGE = "en";

    [[nodiscard]] static std::string Get(std::string_view term);

    // The term's text with {0}, {1}, ... replaced by the arguments. A translation whose placeholders
    // do not fit the arguments gives its text unformatted, and is logged once.
    template <class... Args>
    [[nodiscard]] static std::string Format(std::string_view term, Args&&... args) {
        std::string text = Get(term);
        if (const std::string problem = PlaceholderProblem(text); !problem.empty()) {
            ReportBrokenFormat(term, text, problem);
            return text;
        }
        try {
            return fmt::format(fmt::runtime(text), std::forward<Args>(args)...);
        } catch (const fmt::format_error& error) {
            ReportBrokenFormat(term, text, error.what());
            return text;
        }
    }

    [[nodiscard]] static bool Has(std::string_view term);

    // Loads the table of `code` ("en", "zh-Hans", "es"); a language without a table reads English.
    static void SetLanguage(std::string_view code);
    [[nodiscard]] static std::string CurrentLanguage();

    // Drops the tables and what was logged; the next lookup reloads from the current assets folder
    // and the system language.
    static void ResetForTests();

private:
    static void ReportBrokenFormat(std::string_view term, std::string_view text, std::string_view reason);
    // Why the text's placeholders are not all plain {N} or {}, or empty. A width or precision in a
    // damaged table ("{0:>999999999}") would otherwise pad the text to a gigabyte.
    [[nodiscard]] static std::string PlaceholderProblem(std::string_view text);
};
