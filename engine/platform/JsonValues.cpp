#include "engine/platform/JsonValues.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

namespace JsonValues {

using Json = nlohmann::ordered_json;

std::optional<int> ToInt(const Json& value) {
    constexpr double LOW = std::numeric_limits<int>::min();
    constexpr double HIGH = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    } else if (value.is_number_float()) {
        const auto number = value.get<double>();
        if (std::isfinite(number) && std::trunc(number) == number && number >= LOW && number <= HIGH) {
            return static_cast<int>(number);
        }
    }
    return std::nullopt;
}

std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string:
            return fmt::format("the string {}", value.dump(-1, ' ', false, Json::error_handler_t::replace));
        case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case Json::value_t::binary: return "binary data";
        case Json::value_t::discarded: return "nothing";
        default: return fmt::format("the number {}", value.dump());
    }
}

}  // namespace JsonValues
