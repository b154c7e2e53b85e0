#pragma once

#include <CLI/CLI.hpp>

// Checks for the command line's values, each refusing with a message that names what was wanted.
// CLI11's own number checks print their bounds in full (a 300-digit largest double), and an
// empty value would otherwise read as "not given".
namespace OptionChecks {

// Anything but the empty text.
[[nodiscard]] CLI::Validator NotEmpty();
// A whole number of 1 or more.
[[nodiscard]] CLI::Validator CountFromOne();
// A finite number of seconds, 0 or more.
[[nodiscard]] CLI::Validator Seconds();
// A language code or locale ("es", "zh-Hans", "ja_JP.UTF-8"): letters first, then letters,
// digits and "-_.@" only, so no path can slip through.
[[nodiscard]] CLI::Validator LanguageCode();

}  // namespace OptionChecks
