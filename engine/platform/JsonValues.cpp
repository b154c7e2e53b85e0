/*
 * Turns JSON text into nlohmann values, sorted or ordered, and reads ints and descriptions from
 * them. Parse runs the library's event parser into Builder, which keeps a stack of the open
 * containers and attaches each value to the innermost one. A callback that returns false stops the
 * parse, and the reason travels back through the caller's error string. The templates are defined
 * here, so other sources can use them only for the types instantiated at the end.
 */
#include "engine/platform/JsonValues.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

namespace JsonValues {

namespace {

// Builds the document from the parser's events. nlohmann's own builder inserts into an ordered
// object by searching it first, which is quadratic in the member count; this one keeps an index
// of the open object's members instead, and stops at the depth limit.
template <class Json>
class Builder {
public:
    using number_integer_t = typename Json::number_integer_t;
    using number_unsigned_t = typename Json::number_unsigned_t;
    using number_float_t = typename Json::number_float_t;
    using string_t = typename Json::string_t;
    using binary_t = typename Json::binary_t;

    explicit Builder(std::string& errorText) : error(errorText) {}

    // Insert returns the address of the stored value, never null, so the value callbacks let the
    // parse go on.
    bool null() { return Insert(Json(nullptr)) != nullptr; }
    bool boolean(bool value) { return Insert(Json(value)) != nullptr; }
    bool number_integer(number_integer_t value) { return Insert(Json(value)) != nullptr; }
    bool number_unsigned(number_unsigned_t value) { return Insert(Json(value)) != nullptr; }
    bool number_float(number_float_t value, const string_t&) { return Insert(Json(value)) != nullptr; }
    bool string(string_t& value) { return Insert(Json(std::move(value))) != nullptr; }
    bool binary(binary_t& value) { return Insert(Json::binary(std::move(value))) != nullptr; }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool key(string_t& name) {
        // The name waits here for its value, which is the parser's next event. One pending name is
        // enough even for nested objects, because Open uses it up before any inner key arrives.
        pendingKey = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& failure) {
        error = failure.what();
        return false;
    }

    Json root;

private:
    // The sorted kind stores members in a map, the ordered kind in a vector of pairs; Insert needs
    // a different path for each.
    static constexpr bool IS_ORDERED = !std::is_same_v<typename Json::object_t, typename nlohmann::json::object_t>;

    struct Frame {
        Json* node;
        // Member name to position in the ordered object's list. Positions survive when the list
        // grows and moves its elements; pointers would not. Stays empty for arrays and for the
        // sorted kind.
        std::unordered_map<std::string, std::size_t> index;
    };

    bool Open(Json container) {
        // Tested before the new level is added: with 64 containers open, the 65th is refused.
        if (frames.size() >= static_cast<std::size_t>(MAX_DEPTH)) {
            error = fmt::format("objects and arrays are nested deeper than {} levels", MAX_DEPTH);
            return false;
        }
        // The container joins its parent while still empty and is then filled in place, so closing
        // it only has to drop its frame.
        Json* node = Insert(std::move(container));
        frames.push_back(Frame{node, {}});
        return true;
    }
    bool Close() {
        frames.pop_back();
        return true;
    }

    // Only the innermost open container grows, so the pointers to the outer ones stay valid.
    Json* Insert(Json value) {
        if (frames.empty()) {
            root = std::move(value);
            return &root;
        }
        Frame& frame = frames.back();
        Json& parent = *frame.node;
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        auto& members = parent.template get_ref<typename Json::object_t&>();
        if constexpr (IS_ORDERED) {
            // The underlying vector is used directly, because the ordered object's own insertion
            // would search all members first.
            auto& list = static_cast<typename Json::object_t::Container&>(members);
            // For {"a":1,"b":2,"a":3} the index holds a at 0 and b at 1; the second "a" finds 0
            // and overwrites the 1, giving a=3, b=2. The index copies the name, so pendingKey can
            // still be moved into the list below.
            const auto [found, isNew] = frame.index.try_emplace(pendingKey, list.size());
            if (!isNew) return &(list[found->second].second = std::move(value));
            return &list.emplace_back(std::move(pendingKey), std::move(value)).second;
        } else {
            return &members.insert_or_assign(std::move(pendingKey), std::move(value)).first->second;
        }
    }

    std::string& error;
    std::vector<Frame> frames;
    string_t pendingKey;
};

}  // namespace

template <class Json>
std::optional<Json> Parse(std::string_view text, std::string& error, bool allowComments) {
    error.clear();
    Builder<Json> builder(error);
    // The first flag is strict mode: anything but white space, or comments if allowed, after the
    // document is an error.
    const bool isParsed = Json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, allowComments);
    if (!isParsed) {
        if (error.empty()) error = "the text is not valid JSON";
        return std::nullopt;
    }
    return std::move(builder.root);
}

template <class Json>
std::optional<int> ToInt(const Json& value) {
    // Both int limits are exact as doubles, so the range test on a float value does not round.
    constexpr double LOW = std::numeric_limits<int>::min();
    constexpr double HIGH = std::numeric_limits<int>::max();
    // Must come first, since is_number_integer is also true for unsigned values:
    // 18446744073709551615 read as a signed 64-bit number would wrap to -1 and pass.
    if (value.is_number_unsigned()) {
        const auto number = value.template get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.template get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    } else if (value.is_number_float()) {
        const auto number = value.template get<double>();
        // 3.0 passes, 2.5 fails the truncation test and 1e10 the range test. The range has to be
        // checked before the cast, which is undefined for values that do not fit.
        if (std::isfinite(number) && std::trunc(number) == number && number >= LOW && number <= HIGH) {
            return static_cast<int>(number);
        }
    }
    return std::nullopt;
}

template <class Json>
std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string:
            // dump adds the quotes and escapes; the replace handler keeps invalid UTF-8 from
            // throwing while an error message is being built.
            return fmt::format("the string {}", value.dump(-1, ' ', false, Json::error_handler_t::replace));
        case Json::value_t::boolean: return value.template get<bool>() ? "true" : "false";
        case Json::value_t::binary: return "binary data";
        case Json::value_t::discarded: return "nothing";
        default: return fmt::format("the number {}", value.dump());
    }
}

template std::optional<nlohmann::json> Parse(std::string_view, std::string&, bool);
template std::optional<nlohmann::ordered_json> Parse(std::string_view, std::string&, bool);
template std::optional<int> ToInt(const nlohmann::json&);
template std::optional<int> ToInt(const nlohmann::ordered_json&);
template std::string Describe(const nlohmann::json&);
template std::string Describe(const nlohmann::ordered_json&);

}  // namespace JsonValues
