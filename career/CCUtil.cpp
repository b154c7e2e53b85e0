/*
 * Converts between upgrade levels and engine-class names. Parsing blanks out each "CC", trims the
 * ends and demands that one whole number remains.
 */
#include "career/CCUtil.hpp"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

std::string CCUtil::ConvertUpgradeLevelToCC(int level) { return fmt::format("{}CC", ConvertUpgradeLevelToCCInt(level)); }

int CCUtil::ConvertUpgradeLevelToCCInt(int level) { return CC_PER_LEVEL * level + CC_PER_LEVEL; }

int CCUtil::ConvertCCToUpgradeLevel(std::string_view text) {
    std::string number;
    number.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.substr(at).starts_with("CC")) {
            // The blank keeps digits on either side apart, so "1CC2" is refused instead of read as
            // 12.
            number += ' ';
            ++at;
        } else {
            number += text[at];
        }
    }
    const std::size_t first = number.find_first_not_of(" \t");
    const std::size_t last = number.find_last_not_of(" \t");
    int cc = 0;
    bool ok = first != std::string::npos;
    if (ok) {
        const char* begin = number.data() + first;
        const char* end = number.data() + last + 1;
        const auto [stop, error] = std::from_chars(begin, end, cc);
        // Trailing characters or a number too big for an int also fail.
        ok = error == std::errc() && stop == end;
    }
    if (!ok) throw std::invalid_argument(fmt::format("'{}' is not an engine class such as \"100 CC\"", text));
    // Classes from 0 to 49 give -1, below the first level.
    return cc / CC_PER_LEVEL - 1;
}

int CCUtil::UpgradeLevelOfCC(int cc) { return ConvertCCToUpgradeLevel(fmt::format("{} CC", cc)); }
