#pragma once

#include <string_view>

// The unqualified name of a type as written in the source ("SceneChanger"), read off the
// compiler's function signature so no registration is needed.
template <class T>
constexpr std::string_view TypeName() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr size_t start = signature.find(marker) + marker.size();
    constexpr size_t end = signature.find_first_of(";]", start);
    constexpr std::string_view full = signature.substr(start, end - start);
    constexpr size_t scope = full.rfind("::");
    return scope == std::string_view::npos ? full : full.substr(scope + 2);
}
