#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Reading loose JSON values the same way everywhere: the save file, the settings and the data assets.
namespace JsonValues {

// Deeper nesting than this is refused on load: none of our files needs more than a handful of
// levels, and a deeply nested document costs stack and memory wherever it is walked or written.
inline constexpr int MAX_DEPTH = 64;

// Parses a whole document (comments allowed if asked), refusing nesting deeper than MAX_DEPTH.
// Objects are built in linear time for both kinds (an ordered object keeps file order; a
// repeated member keeps its last value). Never throws: nullopt and the reason in `error`.
template <class Json>
[[nodiscard]] std::optional<Json> Parse(std::string_view text, std::string& error, bool allowComments = false);

// An integer, or nothing for fractions, values outside int range and non-numbers; never rounds or wraps.
template <class Json>
[[nodiscard]] std::optional<int> ToInt(const Json& value);
// What a value is, for error messages: "the string \"abc\"", "an array", "the number 2.5".
template <class Json>
[[nodiscard]] std::string Describe(const Json& value);

}  // namespace JsonValues
