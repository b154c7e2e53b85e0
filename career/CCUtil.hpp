#pragma once

#include <string>
#include <string_view>

// Engine-class names: level L is the class of 50 x L + 50 CC.
class CCUtil {
public:
    static constexpr int CC_PER_LEVEL = 50;

    // "50CC" for level 0, "100CC" for level 1: no blank before "CC".
    [[nodiscard]] static std::string ConvertUpgradeLevelToCC(int level);
    [[nodiscard]] static int ConvertUpgradeLevelToCCInt(int level);
    // "100 CC" gives 1, "75 CC" gives 0 (integer division). Throws std::invalid_argument, naming the
    // text, when what is left without "CC" is not a whole number.
    [[nodiscard]] static int ConvertCCToUpgradeLevel(std::string_view text);
    // The level from which a bike of that class can be won or ridden by opponents.
    [[nodiscard]] static int UpgradeLevelOfCC(int cc);
};
