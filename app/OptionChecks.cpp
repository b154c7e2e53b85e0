/*
 * Builds the CLI11 validators for option values. Each check returns an empty string to accept a
 * value and a message to refuse it, as CLI11 expects.
 */
#include "OptionChecks.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace OptionChecks {

CLI::Validator NotEmpty() {
    return CLI::Validator(
        [](const std::string& value) { return value.empty() ? std::string("must not be empty") : std::string(); },
        "", "not empty");
}

// "12" passes; "0", "-1", "+5", "12x" and numbers beyond 64 bits are refused. from_chars stops at
// the first character it cannot use, so the end is compared to catch trailing text.
CLI::Validator CountFromOne() {
    return CLI::Validator(
        [](const std::string& value) {
            std::uint64_t number = 0;
            const char* end = value.data() + value.size();
            const auto [stop, error] = std::from_chars(value.data(), end, number);
            if (value.empty() || error != std::errc() || stop != end || number == 0) {
                return "'" + value + "' is not a whole number of 1 or more";
            }
            return std::string();
        },
        ">= 1", "count");
}

CLI::Validator Seconds() {
    return CLI::Validator(
        [](const std::string& value) {
            double number = 0;
            const char* end = value.data() + value.size();
            const auto [stop, error] = std::from_chars(value.data(), end, number);
            // from_chars also reads "inf" and "nan" as numbers, hence the isfinite test. "1.5" and
            // "1e3" pass.
            if (value.empty() || error != std::errc() || stop != end || !std::isfinite(number) || number < 0) {
                return "'" + value + "' is not a number of seconds, 0 or more";
            }
            return std::string();
        },
        ">= 0", "seconds");
}

CLI::Validator LanguageCode() {
    return CLI::Validator(
        [](const std::string& value) {
            const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
            // The empty test comes first because front() needs a character. "zh-Hans" passes,
            // "../en" fails on its first character and "en/x" on the slash.
            const bool isCode = !value.empty() && isLetter(value.front()) &&
                                value.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                        "0123456789-_.@") == std::string::npos;
            return isCode ? std::string() : "'" + value + "' is not a language code such as en, es or zh-Hans";
        },
        "CODE", "language code");
}

}  // namespace OptionChecks
