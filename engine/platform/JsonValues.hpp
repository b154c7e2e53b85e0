#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// Reading loose JSON values the same way everywhere: the save file and the data assets.
namespace JsonValues {

// An integer, or nothing for fractions, values outside int range and non-numbers; never rounds or wraps.
[[nodiscard]] std::optional<int> ToInt(const nlohmann::ordered_json& value);
// What a value is, for error messages: "the string \"abc\"", "an array", "the number 2.5".
[[nodiscard]] std::string Describe(const nlohmann::ordered_json& value);

}  // namespace JsonValues
